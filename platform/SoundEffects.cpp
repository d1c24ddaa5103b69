/*
 * Keeps one sample per effect, in a slot given by the effect's number. load refills every slot
 * from a folder through SoundLayer and records a message for each file that could not be read.
 * play hands the chosen sample to the layer.
 */
#include "SoundEffects.h"

#include <algorithm>
#include <utility>

namespace reversi::platform {

namespace {

// The order matches TSoundEffect's, so an effect's number indexes both this table and samples_.
constexpr std::array<std::string_view, kSoundEffectCount> kFileNames = {
    "connect.ogg", "correct.ogg", "disconnect.ogg", "endgame.ogg",
    "message.ogg", "move.ogg",    "movehint.ogg",   "stmove.ogg",
};

}  // namespace

std::string_view SoundEffects::fileName(TSoundEffect effect) {
    const auto i = std::size_t(effect);
    // A number outside the table gives an empty name instead of reading past it.
    return i < kFileNames.size() ? kFileNames[i] : std::string_view{};
}

int SoundEffects::load(const SoundLayer& sound, const std::filesystem::path& folder) {
    // The old chunks are freed before any new one is loaded.
    free();
    unreadable_.clear();
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        std::string problem;
        samples_[i] = sound.loadSample(folder / kFileNames[i], &problem);
        // Only a problem with text is kept, since a missing file leaves problem empty and is just
        // silent.
        if (!problem.empty()) unreadable_.push_back(std::move(problem));
    }
    return loadedCount();
}

int SoundEffects::play(const SoundLayer& sound, TSoundEffect effect) const {
    return play(sound, int(effect));
}

int SoundEffects::play(const SoundLayer& sound, int index) const {
    if (index < 0 || index >= kSoundEffectCount) return SoundLayer::kNoChannel;
    return sound.playSound(samples_[std::size_t(index)]);
}

bool SoundEffects::isLoaded(TSoundEffect effect) const {
    const auto i = std::size_t(effect);
    return i < samples_.size() && samples_[i].isLoaded();
}

int SoundEffects::loadedCount() const {
    return int(std::count_if(samples_.begin(), samples_.end(),
                             [](const Sample& s) { return s.isLoaded(); }));
}

void SoundEffects::free() {
    for (Sample& s : samples_) s.reset();
}

}  // namespace reversi::platform
