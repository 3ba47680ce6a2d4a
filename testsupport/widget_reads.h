#pragma once
// Widget state by object name or path (active objects only), user actions on the newer
// widgets, and the audio log, for tests on the harness.
#include <optional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/image.h"
#include "engine/slider.h"
#include "testsupport/harness.h"

namespace zbtest {

// The object's image; nullptr when the object is not active or has none.
eng::Image* findImage(const Harness& h, const std::string& nameOrPath);
std::optional<std::string> imageSprite(const Harness& h, const std::string& nameOrPath);
std::optional<float> imageAlpha(const Harness& h, const std::string& nameOrPath);
std::optional<float> imageFill(const Harness& h, const std::string& nameOrPath);
// Drawn: the object is active and its image component enabled.
bool imageShown(const Harness& h, const std::string& nameOrPath);

std::optional<float> sliderValue(const Harness& h, const std::string& nameOrPath);
std::optional<bool> toggleIsOn(const Harness& h, const std::string& nameOrPath);
std::optional<std::string> inputText(const Harness& h, const std::string& nameOrPath);

// A drag of the slider to `value` as the user makes it: only on an active, interactable one.
bool setSlider(Harness& h, const std::string& nameOrPath, float value);
// A click on the link `linkId` of the object's text, handed to its click handlers.
bool clickLink(Harness& h, const std::string& nameOrPath, const std::string& linkId);
// The user scrolls the object's scroll view to a normalised position.
bool scrollTo(Harness& h, const std::string& nameOrPath, eng::Vec2 normalized);

const std::vector<eng::AudioLogEntry>& audioLog(Harness& h);
// Paths of the clips played (plays and one-shots), in order.
std::vector<std::string> playedClips(Harness& h);

}  // namespace zbtest
