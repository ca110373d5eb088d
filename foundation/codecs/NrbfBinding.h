// How a game type becomes an object graph and back.
#pragma once

#include "platform/Nrbf.h"

#include <memory>
#include <string>
#include <vector>

namespace palomir {

/// Specialise for each type stored as an object graph:
///   static const std::vector<std::shared_ptr<const NrbfClass>>& Classes();  // every class the
///                                                      // graph may hold, the root's first
///   static NrbfValue ToGraph(const T& value);
///   static T FromGraph(const NrbfValue& graph);          // throws NrbfError for a wrong shape
/// The stored class and member names are part of players' files: never rename them.
template<class T>
struct NrbfBinding;

/// A type with a binding.
template<class T>
concept NrbfBound = requires(const T& value) { NrbfBinding<T>::ToGraph(value); };

/// The library name of the game's own classes in stored graphs.
inline const std::string NRBF_GAME_LIBRARY = "Palomir";

/// The assembly-qualified name of one of the game's own classes as a type argument
/// ("Palomir.BlockMetaData, Palomir").
inline std::string NrbfGameTypeName(const std::string& className)
{
    return className + ", " + NRBF_GAME_LIBRARY;
}

/// The game's serialisable mutable pair `ValueKeyPair<K, V>`, members `Key` and `Value`; the
/// names are the arguments' assembly-qualified names.
std::shared_ptr<const NrbfClass> NrbfValueKeyPairClass(const NrbfType& key,
                                                       const std::string& keyName,
                                                       const NrbfType& value,
                                                       const std::string& valueName);

/// A list of texts.
template<>
struct NrbfBinding<std::vector<std::string>> {
    static const std::vector<std::shared_ptr<const NrbfClass>>& Classes();
    static NrbfValue ToGraph(const std::vector<std::string>& value);
    static std::vector<std::string> FromGraph(const NrbfValue& graph);
};

/// A list of byte arrays.
template<>
struct NrbfBinding<std::vector<std::vector<uint8_t>>> {
    static const std::vector<std::shared_ptr<const NrbfClass>>& Classes();
    static NrbfValue ToGraph(const std::vector<std::vector<uint8_t>>& value);
    static std::vector<std::vector<uint8_t>> FromGraph(const NrbfValue& graph);
};

} // namespace palomir
