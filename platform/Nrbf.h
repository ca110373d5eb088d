// Object graphs in the published binary object-graph format (MS-NRBF).
#pragma once

#include "platform/nrbf/NrbfGraph.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace palomir {

/// Writes and reads object graphs in the MS-NRBF format, for listed classes only. Writing
/// follows one fixed order, so a graph always gives the same bytes: the header (root id 1),
/// then each object or array once, the root first and the others in the order they are first
/// referred to; ids count up from 1 across objects, arrays, texts and libraries; a library is
/// written just before the first class record that needs it; a class's second instance refers
/// to the first one's member list; runs of nulls are packed. Reading checks every length,
/// count and id against the bytes and accepts only classes that match a listed one in name,
/// library and members; an array of objects or texts holds at most 2^20 elements. Any thread.
class Nrbf {
public:
    /// The bytes of a graph whose root is an object or an array. Throws `NrbfError` for a value
    /// that does not fit its declared type.
    static std::vector<uint8_t> Write(const NrbfValue& root);
    /// Reads one graph that fills the bytes exactly. Throws `NrbfError` for damaged bytes, an
    /// unlisted class, a reference to nothing or a reference cycle.
    static NrbfValue Read(std::span<const uint8_t> bytes,
                          std::span<const std::shared_ptr<const NrbfClass>> listed);

    /// The system's generic list of `element`: members `_items` (an array whose slots past
    /// `_size` are null), `_size` and `_version`. `elementName` is the element's
    /// assembly-qualified name as the list's type argument.
    static std::shared_ptr<const NrbfClass> ListClass(const NrbfType& element,
                                                      const std::string& elementName);
    /// A list object of that class over `items`, with `_version` as given.
    static NrbfObjectPtr MakeList(std::shared_ptr<const NrbfClass> listClass, NrbfArrayPtr items,
                                  int32_t version = 0);
    /// The items of a list object, `_size` of them; throws `NrbfError` for anything else.
    static std::vector<NrbfValue> ListItems(const NrbfValue& list);

    /// The system's generic dictionary of `key` to `value`, as it stores itself: members
    /// `Version`, `Comparer` (the key type's default comparer, which has no members), `HashSize`
    /// and `KeyValuePairs`, an array of pairs (a value type with members `key` and `value`).
    /// The names are the types' assembly-qualified names as type arguments.
    struct DictionaryType {
        std::shared_ptr<const NrbfClass> dictionary;
        std::shared_ptr<const NrbfClass> comparer;
        std::shared_ptr<const NrbfClass> pair;
    };
    static DictionaryType MakeDictionaryType(const NrbfType& key, const std::string& keyName,
                                             const NrbfType& value, const std::string& valueName);
    /// A dictionary object over `pairs`, in their order. An empty one holds no pair array, as
    /// the system writes a dictionary that never had a key. Dictionaries of one key type may
    /// share one comparer object, as the system's default comparer is one object.
    static NrbfObjectPtr MakeDictionary(const DictionaryType& type, const NrbfObjectPtr& comparer,
                                        std::vector<std::pair<NrbfValue, NrbfValue>> pairs);
    /// The pairs of a dictionary object; throws `NrbfError` for anything else.
    static std::vector<std::pair<NrbfValue, NrbfValue>>
    DictionaryPairs(const NrbfValue& dictionary);

    /// An enumeration as the format stores it: a value type whose one member `value__` holds
    /// the number.
    static std::shared_ptr<const NrbfClass>
    EnumClass(std::string name, std::string library,
              NrbfPrimitive underlying = NrbfPrimitive::Int32);
    /// An enumeration value of that class.
    static NrbfObjectPtr MakeEnum(std::shared_ptr<const NrbfClass> enumClass, NrbfValue number);

    /// The assembly-qualified name of one of the system's own types ("System.Int32"), as generic
    /// class names carry their type arguments.
    static std::string SystemTypeName(std::string_view name);
    /// The assembly-qualified name of the system's text type, for lists of texts.
    static const std::string SYSTEM_STRING_NAME;
};

} // namespace palomir
