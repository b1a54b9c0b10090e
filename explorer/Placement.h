#pragma once
// Where the explorer opens: beside its owner on the owner's screen, on the
// side with room for it; where neither side has room, on the roomier side,
// made narrower down to its least width and moved in only as far as needed.

#include <QRect>

// The explorer's frame (its size frame, at least leastWidth wide) beside the
// owner's frame, both within screen.
QRect FrameBeside(const QRect& screen, const QRect& owner, QSize frame, int leastWidth);
