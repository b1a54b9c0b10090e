/*
 * Places the explorer frame beside its owner: on the side that fits, else on the roomier side,
 * narrowed no further than leastWidth and shifted only to stay on screen.
 */
#include "explorer/Placement.h"

#include <algorithm>

QRect FrameBeside(const QRect& screen, const QRect& owner, QSize frame, int leastWidth) {
  frame = frame.boundedTo(screen.size());
  // QRect::right() is the last column, so these are the free columns on each side.
  const int right = screen.right() - owner.right(), left = owner.left() - screen.left();
  const bool toTheRight = right >= frame.width() || (left < frame.width() && right >= left);
  const int room = toTheRight ? right : left;
  // Narrower rather than over the owner, as long as the panel keeps its room.
  const int width = std::max(std::min(frame.width(), room), std::min(leastWidth, frame.width()));
  const int x = toTheRight ? std::min(owner.right() + 1, screen.right() + 1 - width)
                           : std::max(owner.left() - width, screen.left());
  const int y = std::clamp(owner.top(), screen.top(), screen.bottom() + 1 - frame.height());
  return QRect(x, y, width, frame.height());
}
