#include "common/sources/better_quest.h"

#include "common/error.h"
#include "common/json/json.h"
#include "common/text/utf8.h"

namespace qm::sources {

namespace {

bool contains(boost::json::string_view name, std::string_view part)
{
    return std::string_view(name.data(), name.size()).find(part) != std::string_view::npos;
}

} // namespace

BetterQuest::BetterQuest(const QString &p) : m_input_path(p)
{
    const QByteArray bytes = text::read_file_bytes(p);
    m_quest = json::parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!m_quest.is_object())
        throw Error(QStringLiteral("任务数据库 %1 的顶层不是 JSON 对象").arg(p));
    Walk walk;
    traverse_trans(m_quest.as_object(), walk);
    m_lang.set_lang(std::move(walk.key_value), p);
}

void BetterQuest::traverse_trans(boost::json::object &dictionary, Walk &walk)
{
    traverse(dictionary, walk, 0);
}

void BetterQuest::traverse(boost::json::object &dictionary, Walk &walk, std::size_t depth)
{
    // The reader already bounds nesting; a tree built some other way is bounded here too.
    if (depth > json::MAX_DEPTH)
        throw Error(QStringLiteral("任务数据库嵌套过深（超过 %1 层）").arg(json::MAX_DEPTH));
    for (auto &member : dictionary) {
        boost::json::value &value = member.value();
        if (value.is_object()) {
            traverse(value.as_object(), walk, depth + 1);
            continue;
        }
        if (value.is_string() && value.get_string().empty())
            continue;
        std::string key;
        if (contains(member.key(), "name:"))
            key = "bq.name." + std::to_string(walk.name_index++);
        else if (contains(member.key(), "desc:"))
            key = "bq.desc." + std::to_string(walk.desc_index++);
        else
            continue;
        walk.key_value.insert_or_assign(key, std::move(value));
        value = boost::json::string(key);
    }
}

QString BetterQuest::dumps(const boost::json::value &dic)
{
    return QString::fromStdString(json::dumps(dic, 1));
}

} // namespace qm::sources
