#pragma once
// Small writes shared by the lobby's label renderers and canvas managers: a label's text and
// a picture chosen by language (slot 0 English, slot 1 national).
#include <array>
#include <string>

#include "app/common_function.h"
#include "app/user_data.h"
#include "engine/image.h"
#include "engine/widgets.h"

namespace labels {

inline bool IsEnglish(const eng::Ref<CommonFunction>& common) {
  const UserData* user = common ? common->userData.get() : nullptr;
  return user && user->languageType == "eng";
}

inline void Write(const eng::Ref<eng::Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

inline void Show(const eng::Ref<eng::Image>& image, const std::array<eng::SpritePtr, 2>& sprites,
                 bool english) {
  if (image) image->sprite = sprites[english ? 0 : 1];
}

}  // namespace labels
