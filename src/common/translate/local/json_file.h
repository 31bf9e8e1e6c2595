// Small strict helpers for the JSON files of a model folder (config.json, vocab.json, ...):
// a wrong type or a missing member is a load failure naming the file, never a default guess.
#pragma once

#include <boost/json.hpp>

#include <QString>
#include <optional>
#include <vector>

namespace qm::translate::local {

// Reads a whole file (at most `max_bytes`) and parses it as one JSON object.
boost::json::object read_json_object(const QString &path, qint64 max_bytes);

class JsonFields
{
public:
    JsonFields(const boost::json::object &object, QString file) : m_object(object), m_file(std::move(file)) {}

    bool has(const char *key) const;
    std::optional<long long> integer(const char *key) const;
    std::optional<double> number(const char *key) const;
    std::optional<bool> boolean(const char *key) const;
    std::optional<QString> text(const char *key) const;
    // An integer or a list of integers (eos_token_id may be either).
    std::optional<std::vector<long long>> integers(const char *key) const;
    // A list of lists of integers (bad_words_ids).
    std::optional<std::vector<std::vector<long long>>> integer_lists(const char *key) const;

    long long required_integer(const char *key) const;
    [[noreturn]] void fail(const QString &reason) const;

private:
    const boost::json::value *find(const char *key) const;
    [[noreturn]] void wrong_type(const char *key, const char *expected) const;

    const boost::json::object &m_object;
    QString m_file;
};

} // namespace qm::translate::local
