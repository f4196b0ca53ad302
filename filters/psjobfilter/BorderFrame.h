// The border lines around one placed page: hairline, thin line, their
// double forms and a dashed line, drawn in the placed page's own
// coordinates, so each line's width and inset depend on the cell scale.
#pragma once
#include "common/PsWriter.h"

// Border types 1 hairline, 2 double hairline, 3 thin line, 4 double thin
// line, 5 dashed; any other type writes nothing. width and height are the
// paper's (points).
void vWriteFrame(PsWriter* out, int borderType, int orientation, int faces, int width, int height);

// The cut line of a poster tile along the sheet's margins: line type 5
// dashed, 1 and 3 solid, any other type nothing.
void vWriteFramePoster(PsWriter* out, int lineType, int width, int height, int marginX,
                       int marginY);
