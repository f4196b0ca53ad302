// The choice of the post-pass: exactly one runs, booklet before poster, and
// a banner page or a poster of an unknown creator is copied unchanged.
#include <gtest/gtest.h>

#include "psjobfilter/FilterGlobals.h"
#include "psjobfilter/PostPass.h"

namespace {

TEST(eChoosePostPass, RunsExactlyOneInOrder) {
  struct {
    const char* name;
    int booklet, poster, creator, banner;
    ePostPass pass;
    int bannerAfter;
  } cases[] = {
      {"booklet and poster", 2, 2, 6, 0, ePostPass::Booklet, 0},
      {"poster, known creator", 0, 3, 1, 0, ePostPass::Poster, 0},
      {"poster, unknown creator", 0, 3, 0, 0, ePostPass::Copy, 1},
      {"booklet and poster, unknown creator", 1, 2, 0, 0, ePostPass::Copy, 1},
      {"booklet, unknown creator", 1, 0, 0, 0, ePostPass::Booklet, 0},
      {"banner page", 1, 0, 6, 1, ePostPass::Copy, 1},
      {"covers or interleave", 0, 0, 5, 0, ePostPass::InsertPage, 0},
  };
  for (const auto& c : cases) {
    vResetFilterGlobals();
    gFilterType = c.creator;
    giCupsBanner = c.banner;
    stJobValues job;
    job.spooling = true;
    job.booklet = c.booklet;
    job.poster = c.poster;
    EXPECT_EQ(eChoosePostPass(job), c.pass) << c.name;
    EXPECT_EQ(giCupsBanner, c.bannerAfter) << c.name;
  }
}

}  // namespace
