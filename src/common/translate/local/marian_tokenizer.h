// The tokenizer of a model folder: text is cut into pieces by source.spm, the pieces are
// mapped to model ids through vocab.json (unknown ones to "<unk>") and the end-of-sequence
// id is appended; output ids go back through vocab.json to pieces that target.spm joins.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace sentencepiece {
class SentencePieceProcessor;
}

namespace qm::translate::local {

struct ModelConfig;

class MarianTokenizer
{
public:
    static std::unique_ptr<MarianTokenizer> load(const QString &folder, const ModelConfig &config);
    ~MarianTokenizer();

    // Ids of the text with the end-of-sequence id appended.
    std::vector<int> encode(const QString &text) const;
    // Text of the ids, special tokens (end of sequence, padding, unknown) left out.
    QString decode(const std::vector<int> &ids) const;

private:
    MarianTokenizer();
    int id_of(const std::string &piece) const;

    std::unique_ptr<sentencepiece::SentencePieceProcessor> m_source;
    std::unique_ptr<sentencepiece::SentencePieceProcessor> m_target;
    std::unordered_map<std::string, int> m_ids;
    std::vector<std::string> m_pieces; // by id; empty for ids vocab.json does not name
    std::vector<bool> m_special;
    int m_unk = 0;
    int m_eos = 0;
};

} // namespace qm::translate::local
