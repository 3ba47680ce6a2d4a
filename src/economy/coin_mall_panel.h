#pragma once
// The coin mall's part of the lobby scene: its opening button, the main panel with the
// exchange buttons, the voucher offer, the exchange pop-up and the reward, the history panel
// with its row template, and the flying chip's template.
namespace eng {
class GameObject;
}

void BuildCoinMallPanel(eng::GameObject& canvas);
