// How much of a job renderer takes on. qpdf holds every object of the
// source it reads and of the destination it builds until the destination
// is written, so memory grows with the pages of both; these bounds keep a
// run's memory well below 256 MB and stand far beyond what a print job
// needs. A job past them is refused with an "ERROR: " line.
#pragma once

struct RendererLimits {
  // Levels of the source's page tree; qpdf walks the tree recursively.
  int maxPageTreeDepth = 1000;
  // Levels of objects a source page's copy follows (forms naming forms in
  // their resources, and so on); qpdf copies them recursively.
  int maxResourceDepth = 1000;
  // Pages of a pass's source, and pages a pass writes.
  int maxSourcePages = 4000;
  int maxOutputPages = 4000;
};

const RendererLimits& rendererLimits();
// Lower bounds for tests and the fuzz target, so a few pages reach them.
void setRendererLimitsForTesting(const RendererLimits& limits);
