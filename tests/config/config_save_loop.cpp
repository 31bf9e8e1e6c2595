// config_save_loop PATH BYTES: puts BYTES (a settings file the store cannot read) at PATH, loads
// it and changes a setting, which saves; again and again, printing the round, until killed.
#include "common/config/config.h"
#include "common/text/atomic_write.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PATH BYTES\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QByteArray broken(argv[2]);
    for (long round = 0;; ++round) {
        qm::text::write_file_atomic(path, broken);
        qm::config::Config config;
        config.load_file(path);
        config.set(config.keepOriginal, round % 2 == 0);
        std::printf("%ld\n", round);
        std::fflush(stdout);
    }
}
