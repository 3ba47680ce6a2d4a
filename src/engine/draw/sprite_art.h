#pragma once
// Pictures drawn by code for sprites the game has no art for, from what their names mean
// (the last part of the name, in this order; a layout sheet picks one by naming a sprite):
//   domino_table_0<i> the table felt | domino_<0-27> a tile face | domino_28 the tile back
//   ladder_<n> a ladder with n rungs and the path over them | his_left, his_right a red, blue disc
//   chip_<n> a chip of denomination n | pot_<n> a pile of chips | *coin*, *chip* a coin
//   reword_<A|B> an event reward's kind (a gold or a silver coin)
//   *default* a profile silhouette | lockOn, lockOff | medal_0<1-3>, rank_0<1-3> | vip_frame_<n>
//   vip_grade_0<n>, *coconut* a gem | sum_badge, sum_badge_nine | emot_<n> a face
//   *chest*, *chest*open* a treasure chest | *bomb*, *bomb*burst* a bomb
//   Image/InGame/rank_<DOS|BIS|SMS|TWS|SDS> a hand-rank badge | game_room_0<i> a stake medal
//   rp_mission_win_* a "WIN" plate | rules_<eng|nat>_<1-3> a rules page
//   *spinner* the busy spinner | *bg*, *background* a backdrop in the name's colour
//   *panel*, *box*, *popup*, *dialog*, *alert* a panel | *bar*, *gauge* a gauge
//   result_numbers_<colour> a strip of digits 0-9 | result_<colour>_<k|m|b|dot>, result_plus
//   _sign, result_minus_sign
//   icon_<close|no|ok|prev|next|new|edit|search|random|camera|gallery|info|share|chat|post|
//   friend_add|friend_on|friend_wait>: a round button with that mark; the lobby's openers
//   icon_<gift|safe|invite|friends|mail|calendar|mission|ranking|notice|ladder|settings>
// Any other sprite is a plain rounded shape in a colour of its name.
#include <string>

#include "engine/draw/painter.h"

namespace eng::draw {

// The sprite `name` ("Image/InGame/domino_5") painted at the given pixel size.
Painter PaintSprite(const std::string& name, int width, int height);
// Whether the name means something drawn by a painter of its own (a tile, a chip ...),
// not the plain shape of any other name.
bool HasOwnArt(const std::string& name);

// A colour of its own for every name, the same on every run.
Rgba NameColour(const std::string& name);

// The two halves of domino tile `index` (0 to 27: [0|0], [0|1] ... [6|6]); false past them.
bool DominoHalves(int index, int* top, int* bottom);

}  // namespace eng::draw
