/*
 * Adds two labels and a sound source, in that order, to the panel the table controller already
 * refers to, and does nothing when the controller or the panel is absent.
 */
#include "table/countdown_panel.h"

#include "app/panel_parts.h"
#include "engine/audio.h"
#include "table/game_manager.h"

void BuildCountdownPanel(eng::GameObject& canvas) {
  GameManager* gm = canvas.GetComponentInChildren<GameManager>(true);
  eng::GameObject* panel = gm ? gm->fmGo.get() : nullptr;
  if (!panel) return;
  // The countdown's handler finds the sound as the panel's third child.
  gm->fmTitle = panel::Label(*panel, "fmTitle");
  gm->fmTimeCnt = panel::Label(*panel, "fmTimeCnt");
  auto* sound = panel::Child(*panel, "fmSound")->AddComponent<eng::AudioSource>();
  sound->clip = eng::LoadAudioClip(gm->engine(), "Sounds/InGame/fx_Timer");
}
