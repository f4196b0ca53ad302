// The pattern every imposition command draws a source page in: ask the
// calculator for the page's transformation, and draw the page under it
// within a saved graphics state.
#pragma once

class CTMCalculator;
class RendererEngine;

// Draws source page `source` (0: a blank, nothing drawn) on output page
// `page`; without a calculator, or when it gives no transformation, the
// page is drawn as it is.
void renderTransformedPage(RendererEngine& engine, CTMCalculator* calculator, int page, int source);
