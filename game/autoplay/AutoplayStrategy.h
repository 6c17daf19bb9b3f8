#pragma once
// The bot's choice of a move: which of the offered pieces to put where on the board.
// Pure rules over the board grid (0 empty, -1 stone, >0 covered) and piece shapes
// (1 filled, 0 empty), so it is tested apart from the screens.
#include <optional>
#include <vector>

using AutoplayGrid = std::vector<std::vector<int>>;

struct AutoplayMove {
  int candidate = -1;  // index into the offered shapes
  int startIndex = 0;  // board cell under the shape's top-left box cell (row * W + col)
  int score = 0;
};

class AutoplayStrategy {
 public:
  // True when every filled shape cell lands on an empty board cell inside the board.
  static bool Fits(const AutoplayGrid& board, const AutoplayGrid& shape, int startIndex);
  // The best placement of any offered shape, or none when nothing fits. Prefers big
  // pieces, placements hugging edges, stones and covered cells, and avoids leaving
  // empty cells walled in on all four sides.
  static std::optional<AutoplayMove> Choose(const AutoplayGrid& board,
                                            const std::vector<AutoplayGrid>& shapes);
  // A first move of a sequence of the offered shapes (each used at most once) that
  // covers the board completely; none when there is no such sequence. Only for boards
  // with at most `maxEmpty` free cells (the search grows fast).
  static std::optional<AutoplayMove> Finish(const AutoplayGrid& board,
                                            const std::vector<AutoplayGrid>& shapes, int maxEmpty = 14);
  static int Score(const AutoplayGrid& board, const AutoplayGrid& shape, int startIndex);
  // Cost of the empty regions of one or two cells (hard to fill with the pieces on offer).
  static int SmallRegionPenalty(const AutoplayGrid& board);
  // Where to move an already placed piece (its cells hold `id`) so that one of the offered
  // shapes fits afterwards; none when no other place helps.
  static std::optional<int> Unblock(const AutoplayGrid& board, int id, const AutoplayGrid& shape,
                                    int currentStart, const std::vector<AutoplayGrid>& offered);
};
