# Every folder is globbed, so adding a source file never needs a change here.

set(PALOMIR_WARNINGS -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers)
set(PALOMIR_FLAGS -ffp-contract=off -fno-fast-math)
if(PALOMIR_FUZZ)
  # Coverage for the fuzzers' guidance in everything they link, not only in the targets.
  list(APPEND PALOMIR_FLAGS -fsanitize=fuzzer-no-link)
endif()
if(PALOMIR_SANITIZE)
  list(APPEND PALOMIR_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer
       -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
add_link_options(-fuse-ld=mold)

function(palomir_target target)
  target_compile_options(${target} PRIVATE ${PALOMIR_WARNINGS} ${PALOMIR_FLAGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_include_directories(${target} SYSTEM PUBLIC ${GLM_INCLUDE_DIR})
  target_compile_definitions(${target} PUBLIC GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL
                             PALOMIR_VERSION="${PROJECT_VERSION}")
endfunction()

function(palomir_pch target)
  target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/platform/Pch.h)
  # ccache can only reuse a precompiled header without its timestamp.
  target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
endfunction()

function(palomir_glob out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# --- platform: the engine layer ---------------------------------------------------------------
# The base kinds need no window, picture or sound; the server links only these.
set(PLATFORM_BASE_KINDS log files prefs crypto compression json nrbf http image noise random jobs
    vox device text time)
set(base_dirs)
foreach(kind ${PLATFORM_BASE_KINDS})
  list(APPEND base_dirs platform/${kind})
endforeach()
palomir_glob(PLATFORM_BASE_SOURCES ${base_dirs})
add_library(palomir_platform_base STATIC ${PLATFORM_BASE_SOURCES} platform/Empty.cpp)
palomir_target(palomir_platform_base)
palomir_pch(palomir_platform_base)
target_include_directories(palomir_platform_base SYSTEM PRIVATE ${STB_INCLUDE_DIR} ${HTTPLIB_INCLUDE_DIR})
target_link_libraries(palomir_platform_base
  PUBLIC PkgConfig::FMT PkgConfig::NLOHMANN Threads::Threads
  PRIVATE PkgConfig::SPDLOG PkgConfig::CURL PkgConfig::ZLIB PkgConfig::OPENSSL PkgConfig::TBB)

file(GLOB PLATFORM_KIND_DIRS LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/platform/*)
set(engine_dirs)
foreach(dir ${PLATFORM_KIND_DIRS})
  get_filename_component(kind ${dir} NAME)
  if(IS_DIRECTORY ${dir} AND NOT kind IN_LIST PLATFORM_BASE_KINDS)
    list(APPEND engine_dirs platform/${kind})
  endif()
endforeach()
palomir_glob(PLATFORM_SOURCES ${engine_dirs})
add_library(palomir_platform STATIC ${PLATFORM_SOURCES} platform/Empty.cpp)
palomir_target(palomir_platform)
palomir_pch(palomir_platform)
target_include_directories(palomir_platform SYSTEM PRIVATE ${STB_INCLUDE_DIR})
target_link_libraries(palomir_platform
  PUBLIC palomir_platform_base
  PRIVATE PkgConfig::SDL2 PkgConfig::GLES PkgConfig::EGL PkgConfig::BULLET PkgConfig::TBB
          PkgConfig::FREETYPE PkgConfig::HARFBUZZ PkgConfig::OPENAL PkgConfig::SPDLOG)

# --- byte formats shared by the game and the server ------------------------------------------
palomir_glob(FORMAT_SOURCES foundation/codecs storage/format)
add_library(palomir_formats STATIC ${FORMAT_SOURCES} platform/Empty.cpp)
palomir_target(palomir_formats)
palomir_pch(palomir_formats)
target_link_libraries(palomir_formats PUBLIC palomir_platform_base)

# --- the game --------------------------------------------------------------------------------
set(GAME_DIRS foundation voxel actors ui online storage blocklogic blueprints community metagame
    minigames)
palomir_glob(GAME_ALL ${GAME_DIRS})
set(GAME_SOURCES)
foreach(src ${GAME_ALL})
  if(NOT src IN_LIST FORMAT_SOURCES)
    list(APPEND GAME_SOURCES ${src})
  endif()
endforeach()
add_library(palomir_game STATIC ${GAME_SOURCES} platform/Empty.cpp)
palomir_target(palomir_game)
palomir_pch(palomir_game)
target_link_libraries(palomir_game PUBLIC palomir_platform palomir_formats)

# --- the local game server -------------------------------------------------------------------
palomir_glob(SERVER_ALL server)
list(FILTER SERVER_ALL EXCLUDE REGEX "/server/main\\.cpp$")
add_library(palomir_server STATIC ${SERVER_ALL} platform/Empty.cpp)
palomir_target(palomir_server)
palomir_pch(palomir_server)
target_include_directories(palomir_server SYSTEM PRIVATE ${HTTPLIB_INCLUDE_DIR})
target_link_libraries(palomir_server PUBLIC palomir_formats PRIVATE PkgConfig::SQLITE
                      PkgConfig::OPENSSL PkgConfig::ZLIB PkgConfig::HTTPLIB)
if(EXISTS ${PROJECT_SOURCE_DIR}/server/main.cpp)
  add_executable(palomir-server server/main.cpp)
  palomir_target(palomir-server)
  target_include_directories(palomir-server SYSTEM PRIVATE ${CLI11_INCLUDE_DIR})
  target_link_libraries(palomir-server PRIVATE palomir_server)
  target_compile_definitions(palomir-server PRIVATE PALOMIR_BAKED_DIR="${PROJECT_BINARY_DIR}/baked")
endif()

# --- the program -----------------------------------------------------------------------------
palomir_glob(APP_ALL app)
list(FILTER APP_ALL EXCLUDE REGEX "/app/main\\.cpp$")
add_library(palomir_app STATIC ${APP_ALL} platform/Empty.cpp)
palomir_target(palomir_app)
palomir_pch(palomir_app)
target_include_directories(palomir_app SYSTEM PRIVATE ${CLI11_INCLUDE_DIR})
target_link_libraries(palomir_app PUBLIC palomir_game palomir_server)
add_executable(palomir app/main.cpp)
palomir_target(palomir)
target_link_libraries(palomir PRIVATE palomir_app)
target_compile_definitions(palomir_app PUBLIC
  PALOMIR_ASSET_DIR="${PROJECT_SOURCE_DIR}/assets" PALOMIR_BAKED_DIR="${PROJECT_BINARY_DIR}/baked")

# --- tests -----------------------------------------------------------------------------------
enable_testing()
include(GoogleTest)
palomir_glob(SUPPORT_SOURCES tests/support)
add_library(palomir_test_support STATIC ${SUPPORT_SOURCES} platform/Empty.cpp)
palomir_target(palomir_test_support)
target_link_libraries(palomir_test_support PUBLIC palomir_app PkgConfig::GTEST PkgConfig::GMOCK)

file(GLOB_RECURSE TEST_ALL CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/*.cpp)
list(FILTER TEST_ALL EXCLUDE REGEX "/tests/(support|journeys|fuzz)/")
add_executable(palomir_tests ${TEST_ALL})
palomir_target(palomir_tests)
palomir_pch(palomir_tests)
target_include_directories(palomir_tests SYSTEM PRIVATE ${HTTPLIB_INCLUDE_DIR})
target_link_libraries(palomir_tests PRIVATE palomir_test_support PkgConfig::GTEST_MAIN
                      PkgConfig::HTTPLIB)
target_compile_definitions(palomir_tests PRIVATE
  PALOMIR_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
gtest_discover_tests(palomir_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                     PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")

palomir_glob(JOURNEY_SOURCES tests/journeys)
if(JOURNEY_SOURCES)
  add_executable(palomir_journeys ${JOURNEY_SOURCES})
  palomir_target(palomir_journeys)
  target_link_libraries(palomir_journeys PRIVATE palomir_test_support PkgConfig::GTEST_MAIN)
  add_dependencies(palomir_journeys palomir)
  target_compile_definitions(palomir_journeys PRIVATE
    PALOMIR_GAME_BINARY="$<TARGET_FILE:palomir>")
  gtest_discover_tests(palomir_journeys DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS journey
                       ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endif()

# --- benchmarks ------------------------------------------------------------------------------
palomir_glob(BENCH_SOURCES benchmarks)
if(BENCH_SOURCES)
  add_executable(palomir_bench ${BENCH_SOURCES})
  palomir_target(palomir_bench)
  target_include_directories(palomir_bench SYSTEM PRIVATE ${HTTPLIB_INCLUDE_DIR})
  target_link_libraries(palomir_bench PRIVATE palomir_test_support PkgConfig::BENCHMARK
                        PkgConfig::HTTPLIB)
endif()

# --- fuzzers ---------------------------------------------------------------------------------
# Each source in tests/fuzz is a libFuzzer target over one kind of hostile input. The fuzz
# preset builds them to search (./run fuzz); the sanitizer build builds them to replay the
# inputs kept in tests/fuzz/corpus/<target>, once each, as a test.
if(PALOMIR_FUZZ OR PALOMIR_SANITIZE)
  file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/fuzz/*.cpp)
  add_custom_target(palomir_fuzzers)
  # Writes each target's first inputs, made by the game's own writers.
  add_executable(palomir_fuzz_seeds ${PROJECT_SOURCE_DIR}/tests/fuzz/seeds/FuzzSeeds.cpp)
  palomir_target(palomir_fuzz_seeds)
  target_link_libraries(palomir_fuzz_seeds PRIVATE palomir_app)
  add_dependencies(palomir_fuzzers palomir_fuzz_seeds)
  foreach(src ${FUZZ_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    add_executable(fuzz_${name} ${src})
    palomir_target(fuzz_${name})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_include_directories(fuzz_${name} SYSTEM PRIVATE ${HTTPLIB_INCLUDE_DIR})
    target_link_libraries(fuzz_${name} PRIVATE palomir_app PkgConfig::HTTPLIB)
    add_dependencies(palomir_fuzzers fuzz_${name})
    set(corpus ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name})
    if(EXISTS ${corpus})
      add_test(NAME FuzzCorpus.${name} COMMAND fuzz_${name} -runs=0 ${corpus})
      set_tests_properties(FuzzCorpus.${name} PROPERTIES LABELS fuzz
                           ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
    endif()
  endforeach()
endif()

# --- baked content ---------------------------------------------------------------------------
# The bakers link the game, but a bake runs again only when its sources or its own code
# change: a change to the game alone leaves the baked files as they are, so that one source
# file rebuilds in seconds. A clean build bakes everything afresh.
# Block textures and icons are baked from their text sources into atlases at build time.
file(GLOB BLOCKBAKE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/blockbake/*.cpp)
add_executable(palomir_blockbake ${BLOCKBAKE_SOURCES})
palomir_target(palomir_blockbake)
target_link_libraries(palomir_blockbake PRIVATE palomir_game)
file(GLOB BLOCK_CONTENT CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/textures/blocks/*.json
     ${PROJECT_SOURCE_DIR}/assets/blocks/types/*.json)
set(BAKED_BLOCK_FILES ${PROJECT_BINARY_DIR}/baked/textures/blocks.json
    ${PROJECT_BINARY_DIR}/baked/textures/blocks_opaque.png
    ${PROJECT_BINARY_DIR}/baked/textures/blocks_transparent.png
    ${PROJECT_BINARY_DIR}/baked/textures/block_icons.png)
add_custom_command(OUTPUT ${BAKED_BLOCK_FILES}
  COMMAND palomir_blockbake ${PROJECT_SOURCE_DIR}/assets ${PROJECT_BINARY_DIR}/baked
  DEPENDS ${BLOCKBAKE_SOURCES} ${BLOCK_CONTENT}
  COMMENT "Baking block textures and icons")
add_custom_target(palomir_baked_blocks ALL DEPENDS ${BAKED_BLOCK_FILES})

# Prebuilt cities are baked from their recipes into a world's two byte forms.
add_executable(palomir_citybake ${PROJECT_SOURCE_DIR}/tools/citybake/main.cpp)
palomir_target(palomir_citybake)
target_link_libraries(palomir_citybake PRIVATE palomir_game)
file(GLOB CITY_RECIPES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/cities/*.json)
set(BAKED_CITY_FILES)
foreach(recipe ${CITY_RECIPES})
  get_filename_component(city ${recipe} NAME_WE)
  list(APPEND BAKED_CITY_FILES ${PROJECT_BINARY_DIR}/baked/cities/${city}.preset
       ${PROJECT_BINARY_DIR}/baked/cities/${city}.ss ${PROJECT_BINARY_DIR}/baked/cities/${city}.json)
endforeach()
add_custom_command(OUTPUT ${BAKED_CITY_FILES}
  COMMAND palomir_citybake ${PROJECT_SOURCE_DIR}/assets ${PROJECT_BINARY_DIR}/baked
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/citybake/main.cpp ${CITY_RECIPES} ${BLOCK_CONTENT}
  COMMENT "Baking prebuilt cities")
add_custom_target(palomir_baked_cities ALL DEPENDS ${BAKED_CITY_FILES})

# Built-in blueprints are baked from their drawings, one file per catalogue entry.
file(GLOB BLUEPRINTBAKE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/blueprintbake/*.cpp)
add_executable(palomir_blueprintbake ${BLUEPRINTBAKE_SOURCES})
palomir_target(palomir_blueprintbake)
target_link_libraries(palomir_blueprintbake PRIVATE palomir_game)
set(BLUEPRINT_CATALOGUE ${PROJECT_SOURCE_DIR}/assets/blueprints/catalogue.json)
set(BAKED_BLUEPRINTS_STAMP ${PROJECT_BINARY_DIR}/baked/blueprints/.baked)
add_custom_command(OUTPUT ${BAKED_BLUEPRINTS_STAMP}
  COMMAND palomir_blueprintbake ${PROJECT_SOURCE_DIR}/assets ${PROJECT_BINARY_DIR}/baked
  COMMAND ${CMAKE_COMMAND} -E touch ${BAKED_BLUEPRINTS_STAMP}
  DEPENDS ${BLUEPRINTBAKE_SOURCES} ${BLUEPRINT_CATALOGUE} ${BLOCK_CONTENT}
  COMMENT "Baking built-in blueprints")
add_custom_target(palomir_baked_blueprints ALL DEPENDS ${BAKED_BLUEPRINTS_STAMP})
# The worlds a new server holds are baked from their recipes into the form it imports.
file(GLOB WORLDBAKE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/worldbake/*.cpp)
add_executable(palomir_worldbake ${WORLDBAKE_SOURCES})
palomir_target(palomir_worldbake)
target_link_libraries(palomir_worldbake PRIVATE palomir_game)
file(GLOB WORLD_RECIPES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/worlds/*.json)
# The pictures show more than the recipes: the sky they are taken under, the biome's colours
# and air, the land's shape, meshes and light, and the renderer. A change to any of these
# takes the pictures again.
set(WORLD_PICTURE_CODE)
foreach(folder blocklogic/environment voxel/terrain voxel/mesh voxel/light platform/render)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp
       ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  list(APPEND WORLD_PICTURE_CODE ${sources})
endforeach()
file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/voxel/world/WorldAir.*
     ${PROJECT_SOURCE_DIR}/voxel/world/WorldLight.*
     ${PROJECT_SOURCE_DIR}/voxel/world/ChunkMaterials.*)
list(APPEND WORLD_PICTURE_CODE ${sources})
set(BAKED_WORLDS_STAMP ${PROJECT_BINARY_DIR}/baked/worlds/.baked)
add_custom_command(OUTPUT ${BAKED_WORLDS_STAMP}
  COMMAND palomir_worldbake ${PROJECT_SOURCE_DIR}/assets ${PROJECT_BINARY_DIR}/baked
  COMMAND ${CMAKE_COMMAND} -E touch ${BAKED_WORLDS_STAMP}
  DEPENDS ${WORLDBAKE_SOURCES} ${WORLD_RECIPES} ${CITY_RECIPES} ${BLOCK_CONTENT}
          ${BAKED_BLOCK_FILES} ${BAKED_BLUEPRINTS_STAMP} ${WORLD_PICTURE_CODE}
  COMMENT "Baking the server's worlds and the pictures of the prebuilt cities")
add_custom_target(palomir_baked_worlds ALL DEPENDS ${BAKED_WORLDS_STAMP})
if(CMAKE_GENERATOR MATCHES "Ninja")
  add_test(NAME BakedPictures.FollowWhatTheyShow
           COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/cmake/baked_inputs.py ${PROJECT_BINARY_DIR})
endif()
add_dependencies(palomir palomir_baked_blocks palomir_baked_cities palomir_baked_blueprints
                 palomir_baked_worlds)
add_dependencies(palomir_tests palomir_baked_blocks palomir_baked_cities
                 palomir_baked_blueprints palomir_baked_worlds)
if(TARGET palomir_bench)
  add_dependencies(palomir_bench palomir_baked_cities palomir_baked_blueprints)
endif()
