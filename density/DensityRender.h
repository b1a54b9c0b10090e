#pragma once
// A density picture computed on the work pool: the picture's 8-bit grey
// pixels, filled block of columns by block of columns. Whoever shows it while
// it grows reads only the blocks that are ready; cancelling (or destroying
// the render) stops the work in progress.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "density/Density.h"
#include "density/WorkPool.h"

namespace density {

class TDensityRender {
 public:
  // blockDone, if given, is called on a worker after each block (see TWorkPool::Start).
  TDensityRender(TWorkPool& pool, const TDensityView& view, const TDensitySettings& settings,
                 std::function<void()> blockDone = {});
  ~TDensityRender();  // cancels; the workers finish with the pixels they still hold
  TDensityRender(const TDensityRender&) = delete;
  TDensityRender& operator=(const TDensityRender&) = delete;

  const TDensityView& View() const { return FState->View; }
  const TDensitySettings& Settings() const { return FState->Settings; }
  int Blocks() const { return static_cast<int>(FState->Ready.size()); }
  int BlockWidth() const { return FState->BlockWidth; }
  bool BlockReady(int block) const { return FState->Ready[block].load(std::memory_order_acquire) != 0; }
  int BlocksReady() const { return FState->ReadyCount.load(std::memory_order_acquire); }
  bool Finished() const { return BlocksReady() == Blocks(); }
  // Width × Height bytes, row after row; a block's columns are final once it is ready.
  const std::uint8_t* Pixels() const { return FState->Pixels.data(); }
  std::vector<std::uint8_t> TakePixels() { return std::move(FState->Pixels); }  // after Wait()

  void Cancel() { FJob->Cancel(); }
  void Wait() const { FJob->Wait(); }

 private:
  struct TState {
    TDensityView View;
    TDensitySettings Settings;
    int BlockWidth;
    std::vector<std::uint8_t> Pixels;
    std::vector<std::atomic<std::uint8_t>> Ready;
    std::atomic<int> ReadyCount{0};
  };
  std::shared_ptr<TState> FState;
  std::shared_ptr<TJob> FJob;
};

// The whole picture, computed on the pool; returns when it is done.
std::vector<std::uint8_t> RenderDensity(const TDensityView& view, const TDensitySettings& settings,
                                        TWorkPool& pool = TWorkPool::Shared());

}  // namespace density
