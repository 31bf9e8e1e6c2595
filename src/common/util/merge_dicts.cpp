#include "common/util/merge_dicts.h"

#include <string>

namespace qm::util {

boost::json::object merge_dicts(const boost::json::object &dict1, const boost::json::object &dict2)
{
    boost::json::object merged = dict1;
    merged.reserve(dict1.size() + dict2.size());
    for (const auto &kv : dict2) {
        if (merged.contains(kv.key())) {
            std::string key(kv.key());
            key.push_back('_');
            merged.insert_or_assign(key, kv.value());
        } else {
            merged.insert_or_assign(kv.key(), kv.value());
        }
    }
    return merged;
}

} // namespace qm::util
