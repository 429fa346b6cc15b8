/*
 * Encodes the loop as a stereo Ogg Vorbis file, writing to a temporary name and renaming it once
 * complete. Encoder must be used in order: tags, headers, then audio. Samples go in chunks into
 * the analysis state, come out as blocks, become packets, and are gathered into Ogg pages that are
 * written to the stream.
 */
#include "vorbis_writer.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace compose {
namespace {

// A fixed stream serial number: with it, the same audio gives the same bytes.
constexpr int kStreamSerial = 0x4E696768;
constexpr std::size_t kChunkFrames = 4096;

// libvorbis and libogg hand out C structs with init/clear pairs; this owns
// them all and clears them in reverse order, whatever path leaves the scope.
class Encoder {
public:
    explicit Encoder(float quality) {
        vorbis_info_init(&info_);
        // A throwing constructor never runs its destructor, so info_, the one struct set up so
        // far, is cleared by hand.
        if (vorbis_encode_init_vbr(&info_, 2, kSampleRate, quality) != 0) {
            vorbis_info_clear(&info_);
            throw std::runtime_error("vorbis encoder refused the settings");
        }
        vorbis_comment_init(&comment_);
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, kStreamSerial);
    }
    ~Encoder() {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    // The libvorbis states point at one another (dsp_ at info_, block_ at dsp_), so a copy would
    // refer to the original's members and clear them twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // Call before writeHeaders(), which packs the comments into the second header packet.
    void tag(const std::string& key, const std::string& value) {
        vorbis_comment_add_tag(&comment_, key.c_str(), value.c_str());
    }

    void writeHeaders(std::ostream& out) {
        ogg_packet id;
        ogg_packet comments;
        ogg_packet codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &id, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &id);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        // The audio must start on a fresh page, as the Ogg Vorbis mapping asks.
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) writePage(out, page);
    }

    void encode(std::ostream& out, const LoopBuffer& audio) {
        for (std::size_t start = 0; start < audio.size(); start += kChunkFrames) {
            // The last chunk may be short: 3,528,000 frames make 861 full chunks and one of 1344.
            const std::size_t frames = std::min(kChunkFrames, audio.size() - start);
            // The library owns this space. Samples are copied in, one array per channel, and only
            // count once vorbis_analysis_wrote() reports them.
            float** channels = vorbis_analysis_buffer(&dsp_, static_cast<int>(frames));
            std::copy_n(audio.left().begin() + static_cast<std::ptrdiff_t>(start), frames, channels[0]);
            std::copy_n(audio.right().begin() + static_cast<std::ptrdiff_t>(start), frames, channels[1]);
            vorbis_analysis_wrote(&dsp_, static_cast<int>(frames));
            drain(out);
        }
        // Without this the encoder would keep waiting for more input, and the last blocks would
        // never come out.
        vorbis_analysis_wrote(&dsp_, 0);  // end of stream
        drain(out);
    }

private:
    // Called after each chunk, since one chunk may complete several blocks or none. Pages are
    // written only when full, except that the end-of-stream packet forces out the remainder.
    void drain(std::ostream& out) {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            // No packet is requested here because the bitrate manager takes the block and hands
            // packets out in the loop below.
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0) writePage(out, page);
            }
        }
    }

    static void writePage(std::ostream& out, const ogg_page& page) {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }

    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
};

}  // namespace

void writeOggVorbis(const std::filesystem::path& path, const LoopBuffer& audio, float quality,
                    const Tags& tags) {
    std::filesystem::path pending = path;
    pending += ".tmp";
    {
        std::ofstream out(pending, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + pending.string());
        Encoder encoder(quality);
        for (const auto& [key, value] : tags) encoder.tag(key, value);
        encoder.writeHeaders(out);
        encoder.encode(out, audio);
        out.flush();
        // Stream errors stick, so this single check after the flush covers every earlier write.
        if (!out) throw std::runtime_error("failed writing " + pending.string());
    }
    // The inner scope has closed the file by now. A failure before this point throws past the
    // rename, leaving any earlier file at the path untouched.
    std::filesystem::rename(pending, path);
}

}  // namespace compose
