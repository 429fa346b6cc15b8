/*
 * Decodes an Ogg Vorbis file into one float vector per channel, and prints and counts check
 * results in a tally that callers pass by reference from check to check.
 */
#pragma once

// What the checks of the rendered files share: decoding them and keeping score.

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <string>
#include <vector>

struct Decoded {
    long rate = 0;
    int channels = 0;
    std::vector<std::vector<float>> samples;  // per channel
    std::string loopLength;                   // LOOPLENGTH tag, empty if absent
};

// `out` should be fresh: `loopLength` is written only when the tag exists, so an older value would
// stay. After a false return it may hold part of the file.
inline bool decode(const char* path, Decoded& out) {
    OggVorbis_File file;
    if (ov_fopen(path, &file) != 0) return false;
    const vorbis_info* info = ov_info(&file, -1);
    out.rate = info->rate;
    out.channels = info->channels;
    out.samples.assign(static_cast<std::size_t>(out.channels), {});
    if (const char* tag = vorbis_comment_query(ov_comment(&file, -1), "LOOPLENGTH", 0)) out.loopLength = tag;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long frames = ov_read_float(&file, &pcm, 4096, &section);
        if (frames < 0) {
            ov_clear(&file);
            return false;
        }
        if (frames == 0) break;
        // The `pcm` buffers belong to the decoder, so each block is copied out before the next
        // read.
        for (int c = 0; c < out.channels; ++c) out.samples[c].insert(out.samples[c].end(), pcm[c], pcm[c] + frames);
    }
    ov_clear(&file);
    return true;
}

struct Tally {
    int passed = 0;
    int failed = 0;

    // A failure is only printed and counted; a caller whose later steps depend on `ok` must stop
    // by itself.
    void check(bool ok, const std::string& what) {
        std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
        ++(ok ? passed : failed);
    }
};

