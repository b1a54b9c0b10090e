#include "density/DensityRender.h"

#include <algorithm>

namespace density {

TDensityRender::TDensityRender(TWorkPool& pool, const TDensityView& view, const TDensitySettings& settings,
                               std::function<void()> blockDone)
    : FState(std::make_shared<TState>()) {
  TState& s = *FState;
  s.View = view;
  s.Settings = settings;
  s.BlockWidth = BlockColumns(settings);
  const int W = settings.Width, H = settings.Height;
  s.Pixels.assign(static_cast<std::size_t>(W) * H, 255);
  s.Ready = std::vector<std::atomic<std::uint8_t>>((W + s.BlockWidth - 1) / s.BlockWidth);
  // The job holds the state, not this object: a cancelled item may still be
  // finishing its lanes when the render is gone.
  FJob = pool.Start(Blocks(), [state = FState](int block, std::stop_token stop) {
    TState& s = *state;
    const int H = s.Settings.Height, W = s.Settings.Width;
    const int x0 = block * s.BlockWidth, x1 = std::min(W, x0 + s.BlockWidth);
    std::vector<std::uint32_t> counts(static_cast<std::size_t>(x1 - x0) * H);
    if (!CountColumns(s.View, s.Settings, x0, x1, counts.data(), stop)) return;
    // Shaded into a tile of the block first: written column by column straight
    // into a tall picture, every pixel would land on a page of its own.
    const int w = x1 - x0;
    std::vector<std::uint8_t> tile(static_cast<std::size_t>(w) * H);
    for (int x = 0; x < w; ++x) ShadeColumn(counts.data() + static_cast<std::size_t>(x) * H, H, tile.data() + x, w);
    for (int y = 0; y < H; ++y)
      std::copy_n(tile.data() + static_cast<std::size_t>(y) * w, w, s.Pixels.data() + static_cast<std::size_t>(y) * W + x0);
    s.Ready[block].store(1, std::memory_order_release);
    s.ReadyCount.fetch_add(1, std::memory_order_acq_rel);
  }, std::move(blockDone));
}

TDensityRender::~TDensityRender() { FJob->Cancel(); }

std::vector<std::uint8_t> RenderDensity(const TDensityView& view, const TDensitySettings& settings,
                                        TWorkPool& pool) {
  TDensityRender render(pool, view, settings);
  render.Wait();
  return render.TakePixels();
}

}  // namespace density
