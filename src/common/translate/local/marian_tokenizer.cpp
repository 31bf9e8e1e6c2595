/*
 * Turns text into model ids and back, with SentencePiece doing the cutting and joining and
 * vocab.json the numbering. Only piece strings pass between the two; SentencePiece's own ids are
 * not used. Loading builds two mirrored tables, piece to id and id to piece, and marks the ids
 * that must not show up in output text. Encoding and decoding afterwards only read these tables.
 */
#include "common/translate/local/marian_tokenizer.h"

#include "common/translate/local/json_file.h"
#include "common/translate/local/load_failure.h"
#include "common/translate/local/model_config.h"

#include <sentencepiece_processor.h>

#include <QRegularExpression>

namespace qm::translate::local {

namespace {

// 64 MiB, for each of the two SentencePiece files.
constexpr qint64 kMaxSpmBytes = 64 << 20;
// A vocabulary entry is a short piece and its id; the file's parsed form takes many times
// its text, so the bound follows the vocabulary size the configuration gives.
constexpr qint64 kMaxVocabBytesPerId = 256;

std::unique_ptr<sentencepiece::SentencePieceProcessor> load_spm(const QString &path)
{
    const QByteArray bytes = read_model_file(path, kMaxSpmBytes);
    auto sp = std::make_unique<sentencepiece::SentencePieceProcessor>();
    const auto status = sp->LoadFromSerializedProto(absl::string_view(bytes.constData(), size_t(bytes.size())));
    if (!status.ok())
        fail_load(path, QStringLiteral("不是有效的 SentencePiece 模型"));
    return sp;
}

// A leading ">>code<<" picks the target language in multilingual models; it is one token.
const QRegularExpression &language_code()
{
    // Static, so the pattern is built on first use and shared by later calls.
    static const QRegularExpression re(QStringLiteral(">>.+<<"));
    return re;
}

} // namespace

MarianTokenizer::MarianTokenizer() = default;
MarianTokenizer::~MarianTokenizer() = default;

std::unique_ptr<MarianTokenizer> MarianTokenizer::load(const QString &folder, const ModelConfig &config)
{
    std::unique_ptr<MarianTokenizer> t(new MarianTokenizer);
    const QString vocab_path = folder + QStringLiteral("/vocab.json");
    // The limit is 64 KiB plus 256 bytes per id: 60000 ids allow 15,425,536 bytes.
    const boost::json::object vocab = read_json_object(vocab_path, (64 << 10) + kMaxVocabBytesPerId * config.vocab_size);
    t->m_pieces.resize(size_t(config.vocab_size));
    for (const auto &member : vocab) {
        const auto &v = member.value();
        // Stays -1 for a value that is no integer or an unsigned one beyond the vocabulary, so the
        // one range check below rejects these together with negative and too large ids.
        long long id = -1;
        if (v.is_int64())
            id = v.as_int64();
        else if (v.is_uint64() && v.as_uint64() < uint64_t(config.vocab_size))
            id = (long long)v.as_uint64();
        const std::string piece(member.key().data(), member.key().size());
        if (id < 0 || id >= config.vocab_size)
            fail_load(vocab_path, QStringLiteral("词元 %1 的编号无效").arg(QString::fromStdString(piece)));
        // An empty slot means that the id is still free. This is why an empty piece is refused
        // below: it would leave its slot looking free and hide a later duplicate.
        if (!t->m_pieces[size_t(id)].empty())
            fail_load(vocab_path, QStringLiteral("编号 %1 重复出现").arg(id));
        if (piece.empty())
            fail_load(vocab_path, QStringLiteral("含有空词元"));
        t->m_pieces[size_t(id)] = piece;
        t->m_ids.emplace(piece, int(id));
    }
    auto unk = t->m_ids.find("<unk>");
    if (unk == t->m_ids.end())
        fail_load(vocab_path, QStringLiteral("缺少词元 <unk>"));
    t->m_unk = unk->second;
    t->m_eos = config.eos_id;

    t->m_special.assign(size_t(config.vocab_size), false);
    // The ids marked here index the table directly. The one of "<unk>" was checked in the loop
    // above, the others by read_model_config against the same vocab_size.
    t->m_special[size_t(t->m_unk)] = true;
    t->m_special[size_t(config.pad_id)] = true;
    t->m_special[size_t(config.eos_id)] = true;
    for (int id : config.generation.eos_ids)
        t->m_special[size_t(id)] = true;
    t->m_special[size_t(config.generation.decoder_start_id)] = true;

    t->m_source = load_spm(folder + QStringLiteral("/source.spm"));
    t->m_target = load_spm(folder + QStringLiteral("/target.spm"));
    return t;
}

int MarianTokenizer::id_of(const std::string &piece) const
{
    auto it = m_ids.find(piece);
    return it == m_ids.end() ? m_unk : it->second;
}

std::vector<int> MarianTokenizer::encode(const QString &text) const
{
    std::vector<int> ids;
    QString rest = text;
    // Anchored at offset 0, so only a code that opens the text is turned into an id, and that id
    // comes before those of the pieces.
    const QRegularExpressionMatch code = language_code().match(text, 0, QRegularExpression::NormalMatch,
                                                               QRegularExpression::AnchoredMatchOption);
    if (code.hasMatch())
        ids.push_back(id_of(code.captured(0).toStdString()));
    // Takes out the code already handled, which SentencePiece would otherwise cut into pieces, and
    // also matches further on, which give no id.
    rest.remove(language_code());

    const QByteArray utf8 = rest.toUtf8();
    std::vector<std::string> pieces;
    // Encoding fails only on an unusable model, which loading already ruled out.
    if (m_source->Encode(absl::string_view(utf8.constData(), size_t(utf8.size())), &pieces).ok())
        for (const std::string &piece : pieces)
            ids.push_back(id_of(piece));
    // Appended even when the text gave no pieces, so the result is never empty and the encoder has
    // at least one row to work on.
    ids.push_back(m_eos);
    return ids;
}

QString MarianTokenizer::decode(const std::vector<int> &ids) const
{
    std::vector<std::string> pieces;
    for (int id : ids) {
        // The range tests must come first, as they guard the lookups after them. Ids without a
        // piece are skipped like special ones.
        if (id < 0 || size_t(id) >= m_pieces.size() || m_special[size_t(id)] || m_pieces[size_t(id)].empty())
            continue;
        pieces.push_back(m_pieces[size_t(id)]);
    }
    std::string text;
    // A failed join gives an empty string, not a partly written one.
    if (!m_target->Decode(pieces, &text).ok())
        text.clear();
    // The target model passes pieces it does not know (source-side pieces of the shared
    // vocabulary, such as a copied English name) through verbatim, word-start mark included.
    return QString::fromUtf8(text.data(), int(text.size())).replace(QChar(0x2581), QLatin1Char(' ')).trimmed();
}

} // namespace qm::translate::local
