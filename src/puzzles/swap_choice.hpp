#pragma once

namespace puzzles {

// Two taps swap the pictures of two pieces: the first chooses a piece, the
// second gives it the tapped piece's frame and the tapped piece its frame.
// A value, so a board may keep it wherever its choice must outlast a visit.
struct SwapChoice {
  int tapped = 0, tappedFrame = 0;  // the last tap and the frame it found
  int chosen = 0, chosenFrame = 0;  // the piece waiting for its partner
  bool waiting = false;

  // A tap on piece `k` showing `frame`; true when it completes a swap, to be
  // shown as `chosen` at `tappedFrame` and `tapped` at `chosenFrame`.
  bool tap(int k, int frame) {
    tapped = k;
    tappedFrame = frame;
    if (!waiting) {
      chosen = k;
      chosenFrame = frame;
      waiting = true;
      return false;
    }
    waiting = false;
    return true;
  }
};

}  // namespace puzzles
