// make_tiny_marian FOLDER [d_model layers heads ffn vocab [eos_bias [eos_embedding_scale [sublayer_gain]]]]: writes a random model folder for
// trying the local translation back end without a download.
#include "marian_folder_writer.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // args[0] is the program name, so a size of 2 is the folder alone, 7 adds the five model sizes
    // as one group, and 8 to 10 add the trailing values one at a time. Sizes 3 to 6 are refused
    // because the block below reads up to args[6].
    if (args.size() != 2 && args.size() != 7 && args.size() != 8 && args.size() != 9 && args.size() != 10) {
        std::fprintf(stderr, "usage: make_tiny_marian FOLDER [d_model layers heads ffn vocab [eos_bias [eos_embedding_scale [sublayer_gain]]]]\n");
        return 2;
    }
    qm::tools::MarianFolderSpec spec;
    if (args.size() >= 7) {
        spec.d_model = args[2].toInt();
        spec.encoder_layers = spec.decoder_layers = args[3].toInt();
        spec.heads = args[4].toInt();
        spec.ffn = args[5].toInt();
        spec.vocab_size = args[6].toInt();
        if (args.size() >= 8)
            spec.eos_bias = args[7].toFloat();
        if (args.size() >= 9)
            spec.eos_embedding_scale = args[8].toFloat();
        if (args.size() == 10) {
            // Passing a gain, even 1, also stores an output projection. Its random values are
            // drawn ahead of the bias and layer weights, so those differ from a run without the
            // gain.
            spec.sublayer_gain = args[9].toFloat();
            spec.separate_output = true;
        }
    }
    try {
        qm::tools::write_marian_folder(args[1], spec);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
