// Value types shared by renderer's engine, its calculators and its commands.
#pragma once
#include <cstdint>

// A PDF box: origin (lower-left corner) and size in points, and the page's
// rotation in degrees as the PDF gives it.
struct PageRect {
  double xLeft = 0.0;
  double yTop = 0.0;
  double height = 0.0;
  double width = 0.0;
  int rotation = 0;
};

// A point in points.
struct Offset {
  double x = 0.0;
  double y = 0.0;
};

// Components are handed to the PDF colour operators unscaled: 0 is no
// intensity, anything else full intensity.
struct Color {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  float alpha = 1.0f;
};

// Column alignment 0 left, 1 right, 2 centred, 3 justified; as the direction
// of a paragraph or panel 0 left to right, 1 right to left.
using TextAlignment = int;
constexpr TextAlignment kAlignLeft = 0;
constexpr TextAlignment kAlignRight = 1;
constexpr TextAlignment kAlignCenter = 2;
constexpr TextAlignment kAlignJustified = 3;
constexpr TextAlignment kDirectionLeftToRight = 0;
constexpr TextAlignment kDirectionRightToLeft = 1;

// 0 none, 1 single, 2 thick, 3 double.
using UnderlineStyle = int;

// 1 bold; every other value plain.
using TypeFace = int;
constexpr TypeFace kTypeFaceBold = 1;

// Instruction-page arrow: 0 points up the page, any other value down.
using eDirection = int;
