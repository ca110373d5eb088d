#include "platform/Engine.h"
#include "platform/Log.h"

#include <cstdio>

int main(int argc, char** argv)
{
    palomir::EngineOptions options;
    std::string error;
    if (!palomir::Engine::Init(options, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    palomir::Engine::Run();
    palomir::Engine::Shutdown();
    return 0;
}
