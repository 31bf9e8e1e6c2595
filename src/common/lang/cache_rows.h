// The translations a progress cache gives the rows of a document, read straight from the cache
// file's bytes in one pass without building its map. Used beside the map being built on another
// thread for large documents, so that the rows need not wait for the map.
#pragma once

#include <QByteArray>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace qm::lang {

struct CacheRow
{
    enum class Kind : unsigned char {
        Nothing,     // no entry, an empty entry or a null "trans": no translation
        Translation, // "trans" is a text: `translation`
        Missing,     // a non-empty entry without "trans": the cache is damaged
        Resolve,     // an entry of another shape: take it from the parsed map
    };
    Kind kind = Kind::Nothing;
    QString translation;
};

// One CacheRow per entry of lang_dic, in its order, with what the cache's last entry of that key
// says (an object's repeated member keeps the last value, as the parser does). False when the
// bytes are not a JSON object (the parse of the map then says why).
bool read_cache_rows(const QByteArray &cache, const boost::json::object &lang_dic, std::vector<CacheRow> &rows);

// The map qm::json::parse makes of a cache whose entries all have the usual shape
// {"ori": text, "trans": text} (members in that order, texts without escapes), built straight
// from the bytes in storage `sp`. Nothing for bytes of any other shape or that are not valid
// JSON: qm::json::parse then gives the map or the failure.
std::optional<boost::json::object> read_cache_map(std::string_view bytes, boost::json::storage_ptr sp);

} // namespace qm::lang
