// The depth of a source object's copy, as qpdf's copy walks it.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <string>

#include "CopyDepthCheck.h"
#include "TestPdf.h"
#include "support/TempDir.h"

namespace {

class CopyDepthCheckTest : public ::testing::Test {
 protected:
  // The resources of the page of a chain of `links` forms.
  QPDFObjectHandle chainResources(int links) {
    std::string path = dir.file("chain.pdf");
    EXPECT_TRUE(testpdf::writeFormChainPdf(path, links));
    pdf.setSuppressWarnings(true);
    pdf.processFile(path.c_str());
    return pdf.getObjectByID(3, 0).getKey("/Resources");
  }
  testsupport::TempDir dir;
  QPDF pdf;
};

// Each link is four levels: the form, its dictionary, its resources and
// their /XObject dictionary.
TEST_F(CopyDepthCheckTest, AChainFitsUpToItsDepth) {
  QPDFObjectHandle resources = chainResources(10);
  EXPECT_TRUE(CopyDepthCheck(100).fits(resources));
  EXPECT_FALSE(CopyDepthCheck(20).fits(resources));
}

TEST_F(CopyDepthCheckTest, WhatWasCopiedIsNotWalkedAgain) {
  QPDFObjectHandle resources = chainResources(10);
  EXPECT_FALSE(CopyDepthCheck(26).fits(resources));
  // Forms 10 to 14, the second half of the chain, are copied first; then
  // the first half is all that is left to walk.
  CopyDepthCheck check(26);
  ASSERT_TRUE(check.fits(pdf.getObjectByID(10, 0)));
  EXPECT_TRUE(check.fits(resources));
}

TEST_F(CopyDepthCheckTest, FiftyThousandFormsAreRefusedWithoutRecursion) {
  EXPECT_FALSE(CopyDepthCheck(1000).fits(chainResources(50000)));
}

TEST_F(CopyDepthCheckTest, LoopsAndThePageTreeAreNotFollowed) {
  std::string path = dir.file("loop.pdf");
  ASSERT_TRUE(testpdf::writeObjectsPdf(
      path, {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
             "<< /Type /Page /Parent 2 0 R /Resources << /Tree 2 0 R /A 4 0 R >> >>",
             "<< /Next 5 0 R >>", "<< /Next 4 0 R /Page 3 0 R >>"}));
  pdf.setSuppressWarnings(true);
  pdf.processFile(path.c_str());
  // Object 4, then 5; neither 4 again, nor the page, nor the tree.
  QPDFObjectHandle resources = pdf.getObjectByID(3, 0).getKey("/Resources");
  EXPECT_TRUE(CopyDepthCheck(2).fits(resources));
  EXPECT_FALSE(CopyDepthCheck(1).fits(resources));
}

}  // namespace
