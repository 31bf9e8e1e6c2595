// Folding maps (progress caches) into one without losing a colliding key's first value.
#pragma once

#include <boost/json/object.hpp>

namespace qm::util {

// A new map: every entry of dict1, then each entry of dict2 under its own key, or under the
// key plus "_" when the key is already present (replacing what that key held). So the first
// and the latest value of a key survive. The arguments are not changed.
boost::json::object merge_dicts(const boost::json::object &dict1, const boost::json::object &dict2);

// The same fold in place: afterwards acc holds what merge_dicts(acc, more) returns, without
// copying acc. Values of `more` are moved when it shares acc's storage, else copied.
void merge_into(boost::json::object &acc, boost::json::object &&more);
void merge_into(boost::json::object &acc, const boost::json::object &more);

} // namespace qm::util
