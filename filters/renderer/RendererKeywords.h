// The option keys and values that the manual-duplex getters and the
// manual-duplex command compare against. Only kTrayFaceUp, kBinFaceUp,
// kFeedFront and kDuplexTumble are compared; every other value counts as
// the other choice.
#pragma once

inline constexpr const char* kTrayFacing = "trayfacing";
inline constexpr const char* kBinFacing = "binfacing";
inline constexpr const char* kFeedDirection = "feeddirection";
inline constexpr const char* kTrayFaceUp = "Tray_FaceUp";
inline constexpr const char* kTrayFaceDown = "Tray_FaceDown";
inline constexpr const char* kBinFaceUp = "Bin_FaceUp";
inline constexpr const char* kBinFaceDown = "Bin_FaceDown";
inline constexpr const char* kFeedFront = "Feed_Front";
inline constexpr const char* kFeedRear = "Feed_Rear";
inline constexpr const char* kDuplex = "Duplex";
inline constexpr const char* kDuplexNoTumble = "DuplexNoTumble";
inline constexpr const char* kDuplexTumble = "DuplexTumble";
