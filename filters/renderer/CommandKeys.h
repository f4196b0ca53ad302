// The fixed keys of a pass's command map. The start and end keys run once;
// on every output page the page-begin key runs first, the imposition keys
// in ascending order, the page-end key last.
#pragma once

inline constexpr int kStartRenderKey = 1;
inline constexpr int kEndRenderKey = 2;
inline constexpr int kStartPageKey = 4;
inline constexpr int kEndPageKey = 8;
inline constexpr int kBookletKey = 16;
inline constexpr int kPosterKey = 32;
inline constexpr int kWatermarkKey = 64;
inline constexpr int kFaxCoverKey = 128;
inline constexpr int kManualDuplexKey = 256;
inline constexpr int kHolePunchKey = 512;
