// The local translation model: an encoder-decoder network of the Marian kind with its two
// SentencePiece models and vocabulary, read from a folder in the layout in which such models
// are published (config.json, optional generation_config.json, vocab.json, source.spm,
// target.spm, and model.safetensors or pytorch_model.bin).
#pragma once

#include "common/translate/deadline.h"

#include <QString>
#include <memory>

namespace qm::translate {

class LocalModel
{
public:
    // Reads and checks the whole folder; throws qm::Error "本地模型加载失败：<file>：<reason>".
    static std::unique_ptr<LocalModel> load(const QString &folder);

    ~LocalModel();
    LocalModel(const LocalModel &) = delete;
    LocalModel &operator=(const LocalModel &) = delete;

    // Tokenises, generates with the model's own decoding settings (at most 128 new tokens)
    // and decodes the best sequence without special tokens. Throws TimeoutError once the
    // deadline has passed (checked before encoding and at every decoding step).
    QString translate(const QString &text, const Deadline &deadline) const;

private:
    LocalModel();
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace qm::translate
