// compose: renders the museum's background loop and its sound effects to Ogg Vorbis.
//   compose OUTPUT.ogg
//   compose --effects FOLDER     (fx_NAME.ogg for every effect, and effects.json naming them)

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "loop_joint.hpp"
#include "mixer.hpp"
#include "score.hpp"
#include "sfx_set.hpp"
#include "vorbis_writer.hpp"

namespace {

constexpr double kPeakDbfs = -3.0;
constexpr float kQuality = 0.6f;  // about 125 kbit/s for this piece; keeps the celesta clear
// Effects are short and many; a low quality keeps the whole set small, and
// a click or a chime loses nothing a player hears at it.
constexpr float kEffectQuality = 0.1f;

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

int runEffects(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::uintmax_t bytes = 0;
    std::string names;
    for (const compose::sfx::Effect& effect : compose::sfx::effectSet()) {
        const auto file = folder / ("fx_" + effect.name + ".ogg");
        compose::writeOggVorbis(file, compose::sfx::render(effect, compose::sfx::kEffectLoudnessDb), kEffectQuality,
                                {{"TITLE", effect.name}, {"ALBUM", "After Hours"}});
        bytes += std::filesystem::file_size(file);
        names += (names.empty() ? "\"" : ",\"") + effect.name + "\"";
    }
    // The browser decodes every effect ahead from this list, so that the
    // first of each is not late. Written last: the build waits for it.
    const auto list = folder / "effects.json";
    std::ofstream(list) << "[" << names << "]\n";
    std::printf("compose: %zu effects in %s, %ju bytes\n", compose::sfx::effectSet().size(), folder.string().c_str(),
                bytes);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool effects = argc == 3 && std::string(argv[1]) == "--effects";
    if (argc != 2 && !effects) {
        std::fprintf(stderr, "usage: compose OUTPUT.ogg | compose --effects FOLDER\n");
        return 2;
    }
    try {
        return effects ? runEffects(argv[2]) : run(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "compose: %s\n", e.what());
        return 1;
    }
}
