// Writes a music-library-shaped all-files list, as `mingjing-cli --list all --format tsv` prints
// one, for timing runs over lists larger than a tree one would want to make.
//   make_music_list COUNT [SEED] > list.tsv
#include "MusicNames.h"
#include "cli/TsvEscape.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2 || std::atoi(argv[1]) < 0) {
        std::fputs("usage: make_music_list COUNT [SEED] > list.tsv\n", stderr);
        return 2;
    }
    const int count = std::atoi(argv[1]);
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1;

    QByteArray out;
    auto flush = [&] {
        std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
        out.clear();
    };
    bench::musicLibrary(count, seed, [&](FileEntry&& e) {
        // The library leaves the full path out; the walk makes it from the folder and the name.
        e.fullPath = e.folderPath + u'/' + e.baseName + u'.' + e.extension;
        for (const QString* field :
             {&e.fullPath, &e.baseName, &e.fileType, &e.sizeKB, &e.folderPath, &e.cueAudio, &e.extension}) {
            if (field != &e.fullPath)
                out += '\t';
            appendTsvField(out, *field);
        }
        out += '\n';
        if (out.size() > (1 << 20))
            flush();
    });
    flush();
    return std::fflush(stdout) == 0 ? 0 : 1;
}
