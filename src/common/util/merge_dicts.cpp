#include "common/util/merge_dicts.h"

#include <string>

namespace qm::util {

namespace {

void fold(boost::json::object &acc, boost::json::object &more)
{
    acc.reserve(acc.size() + more.size());
    std::string key;
    for (auto &kv : more) {
        // A colliding key goes under key + "_", checked against the map as it grows, so a
        // later "k" and a "k_" of `more` meet what the earlier ones left.
        // emplace leaves the value untouched when the key is taken.
        if (!acc.emplace(kv.key(), std::move(kv.value())).second) {
            key.assign(kv.key());
            key.push_back('_');
            acc.insert_or_assign(key, std::move(kv.value()));
        }
    }
}

} // namespace

void merge_into(boost::json::object &acc, boost::json::object &&more)
{
    fold(acc, more);
}

void merge_into(boost::json::object &acc, const boost::json::object &more)
{
    boost::json::object copy(more, acc.storage());
    fold(acc, copy);
}

boost::json::object merge_dicts(const boost::json::object &dict1, const boost::json::object &dict2)
{
    boost::json::object merged = dict1;
    merge_into(merged, dict2);
    return merged;
}

} // namespace qm::util
