#include "common/sources/quest_backfill.h"

#include "common/error.h"

#include <QHash>
#include <QStringMatcher>

#include <algorithm>

namespace qm::sources {

QString escape_quoted(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u'\\': {
            const bool escapesSomething = i + 1 < n && text[i + 1] != u'\n' && text[i + 1] != u'\r';
            if (escapesSomething) {
                out.append(c);
                out.append(text[++i]);
            } else {
                out.append(QStringView(u"\\\\"));
            }
            break;
        }
        case u'"':
            out.append(QStringView(u"\\\""));
            break;
        case u'\r':
            if (i + 1 < n && text[i + 1] == u'\n')
                ++i;
            out.append(QStringView(u"\\n"));
            break;
        case u'\n':
            out.append(QStringView(u"\\n"));
            break;
        default:
            out.append(c);
        }
    }
    return out;
}

namespace {

Error too_large(int max_chars)
{
    return Error(QStringLiteral("回填后的文本超过 %1 个字符：译文之间互相引用了键，已停止回填").arg(max_chars));
}

// `text` with every occurrence of `placeholder`, left to right and not overlapping, replaced by
// `value`, as QString::replace does; built once at its final size. (QString::replace moves the
// rest of the text for every thousand matches when the text grows: quadratic on large texts.)
QString replace_all(const QString &text, const QString &placeholder, const QString &value, int count)
{
    QString out;
    out.reserve(int(qint64(text.size()) + qint64(count) * (value.size() - placeholder.size())));
    const QStringMatcher matcher(placeholder);
    int from = 0;
    for (int at = matcher.indexIn(text, 0); at >= 0; at = matcher.indexIn(text, at + placeholder.size())) {
        out.append(QStringView(text).mid(from, at - from));
        out.append(value);
        from = at + placeholder.size();
    }
    out.append(QStringView(text).mid(from));
    return out;
}

// What a run of plain replacements does, one key after another over the whole text. Used when a
// key itself holds a brace, so that placeholders may overlap and their order matters. Such keys
// come only from odd dictionary keys, which real quests do not use; as every key costs a pass
// over the whole text, a large quest full of them is refused rather than worked on for minutes.
QString fill_one_by_one(QString text, const std::vector<std::pair<QString, QString>> &escaped,
                        int max_chars)
{
    constexpr qint64 kWorkBound = qint64(1) << 28; // characters passed over, well under a second
    const auto too_slow = [&] {
        return Error(QStringLiteral("任务中有键名含花括号，需逐个回填 %1 个键，文本过大（%2 个字符），已停止回填")
                         .arg(escaped.size())
                         .arg(text.size()));
    };
    // The text only grows, so what it holds now already tells most refusals.
    if (qint64(escaped.size()) * text.size() > kWorkBound)
        throw too_slow();
    qint64 work = 0;
    for (const auto &[key, value] : escaped) {
        work += text.size();
        if (work > kWorkBound)
            throw too_slow();
        const QString placeholder = QLatin1Char('{') + key + QLatin1Char('}');
        const int count = text.count(placeholder);
        if (count == 0)
            continue;
        // Measured before the text is built, so that it is never built larger than the bound.
        const qint64 grown = qint64(text.size()) + qint64(count) * (value.size() - placeholder.size());
        if (grown > max_chars)
            throw too_large(max_chars);
        text = replace_all(text, placeholder, value, count);
    }
    return text;
}

class Filler
{
public:
    Filler(std::vector<std::pair<QString, QString>> escaped, int max_chars)
        : m_escaped(std::move(escaped)), m_max(max_chars)
    {
    }

    // The text that stands for translation i after every later replacement acted on it. Later
    // entries never refer back, so they are expanded first and looked up afterwards.
    void expand_all()
    {
        // A key may occur more than once: each place where it is looked up takes the first of
        // its entries that still comes, as a replacement that has not run yet would.
        for (std::size_t i = 0; i < m_escaped.size(); ++i)
            m_at[m_escaped[i].first].push_back(i);
        m_expanded.resize(m_escaped.size());
        // Expansions are held side by side, so together they are bounded as one text is: many
        // translations naming one large one could otherwise each hold a copy of it.
        qint64 built = 0;
        for (std::size_t i = m_escaped.size(); i-- > 0;) {
            m_expanded[i] = expand(m_escaped[i].second, i + 1);
            if (!m_expanded[i].isSharedWith(m_escaped[i].second)) {
                built += m_expanded[i].size();
                if (built > m_max)
                    throw too_large(m_max);
            }
        }
    }

    // `text` with each placeholder of an entry at `from` or later replaced by its expansion.
    QString expand(const QString &text, std::size_t from) const
    {
        QString out;
        int copied = 0;
        int open = text.indexOf(QLatin1Char('{'));
        while (open >= 0) {
            const int close = text.indexOf(QLatin1Char('}'), open + 1);
            if (close < 0)
                break;
            // The placeholder can only start at the last "{" before this "}".
            const int inner = text.lastIndexOf(QLatin1Char('{'), close);
            const std::size_t entry = first_from(text.mid(inner + 1, close - inner - 1), from);
            if (entry < m_escaped.size()) {
                if (qint64(out.size()) + (inner - copied) + m_expanded[entry].size() > m_max)
                    throw too_large(m_max);
                out.append(QStringView(text).mid(copied, inner - copied));
                out.append(m_expanded[entry]);
                copied = close + 1;
            }
            open = text.indexOf(QLatin1Char('{'), close + 1);
        }
        if (copied == 0)
            return text;
        out.append(QStringView(text).mid(copied));
        return out;
    }

private:
    // The first entry at `from` or later whose key is `key`; the entry count when there is none.
    std::size_t first_from(const QString &key, std::size_t from) const
    {
        const auto hit = m_at.constFind(key);
        if (hit == m_at.constEnd())
            return m_escaped.size();
        const auto at = std::lower_bound(hit->begin(), hit->end(), from);
        return at == hit->end() ? m_escaped.size() : *at;
    }

    std::vector<std::pair<QString, QString>> m_escaped;
    int m_max;
    QHash<QString, std::vector<std::size_t>> m_at; // key -> its entries, in map order
    std::vector<QString> m_expanded;
};

} // namespace

QString fill_placeholders(const QString &written, const Translations &translations, int max_chars)
{
    std::vector<std::pair<QString, QString>> escaped;
    escaped.reserve(translations.size());
    bool bracedKey = false;
    for (const auto &[key, value] : translations) {
        escaped.emplace_back(escape_quoted(key), escape_quoted(value));
        bracedKey = bracedKey || key.contains(QLatin1Char('{')) || key.contains(QLatin1Char('}'));
    }
    if (bracedKey)
        return fill_one_by_one(written, escaped, max_chars);
    Filler filler(std::move(escaped), max_chars);
    filler.expand_all();
    const QString filled = filler.expand(written, 0);
    if (filled.size() > max_chars)
        throw too_large(max_chars);
    return filled;
}

} // namespace qm::sources
