// compose: renders the museum's background loop to Ogg Vorbis.
//   compose OUTPUT.ogg

#include <cstdio>
#include <exception>
#include <string>

#include "loop_joint.hpp"
#include "mixer.hpp"
#include "score.hpp"
#include "vorbis_writer.hpp"

namespace {

constexpr double kPeakDbfs = -3.0;
constexpr float kQuality = 0.6f;  // about 125 kbit/s for this piece; keeps the celesta clear

int run(const char* outputPath) {
    const compose::Score score = compose::nightGallery();
    const compose::LoopBuffer piece = compose::renderPiece(score, kPeakDbfs);

    // The render is periodic by construction; refuse to ship it if not.
    const std::size_t neighbourhood = compose::kSampleRate / 10;
    for (const auto* channel : {&piece.left(), &piece.right()}) {
        const compose::Joint joint = compose::measureJoint(*channel, neighbourhood);
        if (!joint.smooth()) {
            std::fprintf(stderr, "compose: loop joint is not smooth: %s\n", joint.describe().c_str());
            return 1;
        }
    }

    compose::writeOggVorbis(outputPath, piece, kQuality,
                            {{"TITLE", "Night Gallery"},
                             {"ALBUM", "After Hours"},
                             // SDL_mixer reads these and loops sample-exactly.
                             {"LOOPSTART", "0"},
                             {"LOOPLENGTH", std::to_string(piece.size())}});
    std::printf("compose: %s, %.2f s, %d bars at %d bpm\n", outputPath,
                static_cast<double>(piece.size()) / compose::kSampleRate, score.bars, score.bpm);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: compose OUTPUT.ogg\n");
        return 2;
    }
    try {
        return run(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "compose: %s\n", e.what());
        return 1;
    }
}
