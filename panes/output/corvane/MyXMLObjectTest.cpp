// The SOAP requests byte for byte: envelope, header, operator info, bodies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CorvaneLog.h"
#include "CorvaneNamespaces.h"
#include "MyXMLObject.h"

namespace {

// The whole request around content, as the device expects it.
std::string envelope(const std::string& name, int id, const std::string& content,
                     const std::string& version = "<Major>3</Major><Minor>1</Minor>",
                     const std::string& credentials = "") {
  // The SOAP namespaces are spelled out here, so a change to the library's constants shows up as a
  // failure. The header and service namespaces come from the same functions the builder uses and
  // have a test of their own. id is the management number expected for this request, so a test has
  // to count every request its builder wrote before.
  return std::string(
             "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\" "
             "e:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><e:Header>"
             "<mh31:AppReqHeader xmlns:mh31=\"") +
         corvane::headerNamespace() + "\"><ApplicationID>0</ApplicationID><Version>" + version +
         "</Version><AppManagementID>" + std::to_string(id) + "</AppManagementID>" + credentials +
         "</mh31:AppReqHeader></e:Header><e:Body><ms31:" + name + " xmlns:ms31=\"" +
         corvane::serviceNamespace() + "\">" + content + "</ms31:" + name +
         "></e:Body></e:Envelope>";
}

// Ends after TimeOut, so a test can append the optional Language element that a log-in writes
// last.
const char* const kNoOperatorLogin =
    "<OperatorInfo><UserType>Public</UserType><UserName></UserName><Password></Password>"
    "<TrackName></TrackName><TrackPassword></TrackPassword><ServerIndex>0</ServerIndex>"
    "</OperatorInfo><TimeOut>10</TimeOut>";

// Collects log lines in order for as long as it lives. The sink holds a pointer to this object, so
// the destructor has to take it out again; otherwise later log lines would be stored in a dead
// object.
class LogCapture {
 public:
  LogCapture() {
    corvane::setLogSinkForTesting([this](const std::string& line) { lines.push_back(line); });
  }
  ~LogCapture() { corvane::setLogSinkForTesting(nullptr); }
  std::vector<std::string> lines;
};

TEST(MyXMLObject, NamespacesLieOnTheMakersDomain) {
  std::string header = corvane::headerNamespace();
  // Cuts off as many characters as the expected ending has. The next check proves that the ending
  // really was this text, and the others then compare against the same domain. If the header were
  // shorter than the ending, the length would wrap round, substr would return the whole header and
  // the next check would fail.
  std::string domain = header.substr(0, header.size() - std::string("/Header/Corvane-3-1").size());
  EXPECT_EQ(header, domain + "/Header/Corvane-3-1");
  EXPECT_EQ(corvane::serviceNamespace(), domain + "/service/Corvane-3-1");
  EXPECT_EQ(corvane::actionNamespace(), domain + "/service/ExtCorvane");
  // Searching backwards from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(domain.rfind("http://", 0), 0u);
}

// Two identical calls on one builder may differ in nothing but the management number, 1 and then
// 2.
TEST(MyXMLObject, FirstRequestCarriesManagementIdOneAndThePublicUser) {
  auto builder = MyXMLObject::initWithAPIVersion(3.1);
  const std::string content =
      "<OperatorInfo><UserType>Public</UserType></OperatorInfo><TimeOut>10</TimeOut>";
  EXPECT_EQ(builder->CreateXML_GetAuthCapability("AppReqGetAuthCapability"),
            envelope("AppReqGetAuthCapability", 1, content));
  EXPECT_EQ(builder->CreateXML_GetAuthCapability("AppReqGetAuthCapability"),
            envelope("AppReqGetAuthCapability", 2, content));
}

// Guards the other side of the version split: 3.0 has to give an explicit minor 0, not a missing
// element.
TEST(MyXMLObject, VersionThreeZeroWritesMinorZero) {
  auto builder = MyXMLObject::initWithAPIVersion(3.0);
  EXPECT_EQ(builder->CreateXML_GetPrinterEncryptionSetting("AppReqGetPrinterEncryptionSetting"),
            envelope("AppReqGetPrinterEncryptionSetting", 1,
                     "<OperatorInfo><AuthKey></AuthKey></OperatorInfo>",
                     "<Major>3</Major><Minor>0</Minor>"));
}

TEST(MyXMLObject, LoginWithoutOperatorInfoIsThePublicUserWithEmptyTexts) {
  auto builder = MyXMLObject::initWithAPIVersion(3.1);
  _OperatorInfo bob = {kCRVUserTypeUser, "bob", "pw4711", "Sales7", "0815", 3, nullptr};
  // The result is ignored on purpose of the set-up: this log-in fills the builder with texts and
  // server index 3, which the next one has to reset. It also uses number 1, so the checks begin at
  // 2.
  builder->CreateXML_Login("AppReqLogin", &bob, nullptr, "en");
  EXPECT_EQ(builder->CreateXML_Login("AppReqLogin", nullptr, nullptr, "en"),
            envelope("AppReqLogin", 2, std::string(kNoOperatorLogin) + "<Language>en</Language>"));
  // With a null language the request ends after TimeOut; there is no empty Language element.
  EXPECT_EQ(builder->CreateXML_Login("AppReqLogin", nullptr, nullptr, nullptr),
            envelope("AppReqLogin", 3, kNoOperatorLogin));
}

TEST(MyXMLObject, LoginCopiesTheGivenTextsAndKeepsTheOthers) {
  auto builder = MyXMLObject::initWithAPIVersion(3.1);
  // Server index -2 checks that the sign survives the conversion to text.
  _OperatorInfo bob = {kCRVUserTypeUser, "bob", "pw4711", "Sales7", "0815", -2, nullptr};
  EXPECT_EQ(builder->CreateXML_Login("AppReqLogin", &bob, nullptr, "de"),
            envelope("AppReqLogin", 1,
                     "<OperatorInfo><UserType>User</UserType><UserName>bob</UserName>"
                     "<Password>pw4711</Password><TrackName>Sales7</TrackName>"
                     "<TrackPassword>0815</TrackPassword><ServerIndex>-2</ServerIndex>"
                     "</OperatorInfo><TimeOut>10</TimeOut><Language>de</Language>"));
  // Only the password is given. The name, track name and track password must still be those of the
  // first log-in, while the user type and the server index change.
  _OperatorInfo admin = {kCRVUserTypeAdmin, nullptr, "root", nullptr, nullptr, 1, nullptr};
  EXPECT_EQ(builder->CreateXML_Login("AppReqLogin", &admin, nullptr, nullptr),
            envelope("AppReqLogin", 2,
                     "<OperatorInfo><UserType>Admin</UserType><UserName>bob</UserName>"
                     "<Password>root</Password><TrackName>Sales7</TrackName>"
                     "<TrackPassword>0815</TrackPassword><ServerIndex>1</ServerIndex>"
                     "</OperatorInfo><TimeOut>10</TimeOut>"));
  // The log-out forgets the texts; the user type and server index stay.
  builder->CreateXML_Logout("AppReqLogout");
  // The log-out above took number 3, so this request is number 4. All texts are null again, but
  // now there is nothing to keep and the elements are empty.
  _OperatorInfo box = {kCRVUserTypeBoxAdmin, nullptr, nullptr, nullptr, nullptr, 1, nullptr};
  EXPECT_EQ(builder->CreateXML_Login("AppReqLogin", &box, nullptr, nullptr),
            envelope("AppReqLogin", 4,
                     "<OperatorInfo><UserType>BoxAdmin</UserType><UserName></UserName>"
                     "<Password></Password><TrackName></TrackName><TrackPassword></TrackPassword>"
                     "<ServerIndex>1</ServerIndex></OperatorInfo><TimeOut>10</TimeOut>"));
}

TEST(MyXMLObject, UnknownUserTypeWritesNoUserTypeElement) {
  auto builder = MyXMLObject::initWithAPIVersion(3.1);
  // 7 stands for a type that userTypeName does not know.
  _OperatorInfo odd = {7, "u", "p", nullptr, nullptr, 0, nullptr};
  std::string request = builder->CreateXML_Login("AppReqLogin", &odd, nullptr, nullptr);
  // Searches for the bare word, so an opening tag, a closing tag or an empty element would each
  // fail the test. The next check shows that the user name then follows directly after the opening
  // OperatorInfo tag.
  EXPECT_EQ(request.find("UserType"), std::string::npos);
  EXPECT_NE(request.find("<OperatorInfo><UserName>u</UserName>"), std::string::npos);
}

// Takes the key through three states on one builder: never set, set, and cleared with null. The
// element is present each time; only its content changes.
TEST(MyXMLObject, LogoutCarriesAnEmptyKeyUntilALoginDeliveredOne) {
  auto builder = MyXMLObject::initWithAPIVersion(3.1);
  EXPECT_EQ(builder->CreateXML_Logout("AppReqLogout"),
            envelope("AppReqLogout", 1, "<OperatorInfo><AuthKey></AuthKey></OperatorInfo>"));
  builder->SetAuthKey("k3y");
  EXPECT_EQ(builder->CreateXML_Logout("AppReqLogout"),
            envelope("AppReqLogout", 2, "<OperatorInfo><AuthKey>k3y</AuthKey></OperatorInfo>"));
  builder->SetAuthKey(nullptr);
  EXPECT_EQ(builder->CreateXML_Logout("AppReqLogout"),
            envelope("AppReqLogout", 3, "<OperatorInfo><AuthKey></AuthKey></OperatorInfo>"));
}

TEST(MyXMLObject, AuthKeyKeepsSixtyThreeBytesCutAtACharacter) {
  auto builder = MyXMLObject::initWithAPIVersion(3.1);
  // The buffer has 64 bytes, one of them for the NUL. 62 + 2 bytes would need 64, so the two-byte
  // character is dropped whole; 60 + 3 makes exactly 63, so the three-byte character stays and the
  // "x" behind it goes.
  const struct {
    std::string key;
    std::string kept;
  } cases[] = {
      {std::string(63, 'k'), std::string(63, 'k')},
      {std::string(70, 'k'), std::string(63, 'k')},
      // "é" would end at byte 64: the whole character goes.
      {std::string(62, 'k') + "\xC3\xA9", std::string(62, 'k')},
      {std::string(60, 'k') + "\xE2\x82\xAC" + "x", std::string(60, 'k') + "\xE2\x82\xAC"},
  };
  // One builder serves all cases, so the expected number rises with each. Reuse also shows that a
  // shorter key leaves no remains of the longer one before it.
  int id = 1;
  for (const auto& c : cases) {
    builder->SetAuthKey(c.key.c_str());
    EXPECT_EQ(builder->CreateXML_GetPrinterEncryptionSetting("AppReqGetPrinterEncryptionSetting"),
              envelope("AppReqGetPrinterEncryptionSetting", id++,
                       "<OperatorInfo><AuthKey>" + c.kept + "</AuthKey></OperatorInfo>"))
        << c.key;
  }
}

TEST(MyXMLObject, ValuesAreEscapedAndCharactersXmlCannotCarryAreDropped) {
  // The cases cover escaping, permitted and forbidden control characters, stray bytes, an encoded
  // surrogate (ED A0 80), U+FFFE and U+FFFF, and ordinary text of several bytes. The literal with
  // "non" and "char" is split because a hex escape takes in all hex digits that follow, and the
  // "c" would become part of it. Quotation marks stay as they are, since they need no escaping in
  // element content.
  const struct {
    const char* name;
    const char* written;
  } cases[] = {
      {"a&b<c>d", "a&amp;b&lt;c&gt;d"},
      {"tab\there\nline\rcr", "tab\there\nline\rcr"},
      {"ctl\x01\x08\x0b\x0c\x1f!", "ctl!"},
      {"bad\xff\xc3utf8", "badutf8"},
      {"sur\xed\xa0\x80rogate", "surrogate"},
      {"non\xef\xbf\xbe"
       "char\xef\xbf\xbf",
       "nonchar"},
      {"ümlaut €", "ümlaut €"},
      {"]]>\"'", "]]&gt;\"'"},
  };
  for (const auto& c : cases) {
    // A new builder for each case keeps a text from an earlier case out of the request. The check
    // looks at the element alone, so the management number does not matter.
    auto builder = MyXMLObject::initWithAPIVersion(3.1);
    _OperatorInfo info = {kCRVUserTypeUser, c.name, nullptr, nullptr, nullptr, 0, nullptr};
    std::string request = builder->CreateXML_Login("AppReqLogin", &info, nullptr, nullptr);
    EXPECT_NE(request.find(std::string("<UserName>") + c.written + "</UserName>"),
              std::string::npos)
        << request;
  }
}

// The whole list is compared, so an extra line would fail as well as a value in place of a name.
// The log-in gives the first six names in writing order and the log-out adds AuthKey. "dir" is
// passed but leaves no line, because the log-in's mask does not select the direct server name.
TEST(MyXMLObject, TheLogHoldsElementNamesOnly) {
  LogCapture log;
  auto builder = MyXMLObject::initWithAPIVersion(3.1);
  _OperatorInfo bob = {kCRVUserTypeUser, "bob", "pw4711", "Sales7", "0815", 1, "dir"};
  builder->CreateXML_Login("AppReqLogin", &bob, nullptr, "en");
  builder->SetAuthKey("k3y-secret");
  builder->CreateXML_Logout("AppReqLogout");
  EXPECT_EQ(log.lines, (std::vector<std::string>{"UserType", "UserName", "Password", "TrackName",
                                                 "TrackPassword", "ServerIndex", "AuthKey"}));
}

TEST(MyXMLObject, HeaderCarriesCredentialsOnlyWhenBothAreSet) {
  auto builder = MyXMLObject::initWithAPIVersion(3.1);
  const std::string content = "<OperatorInfo><AuthKey></AuthKey></OperatorInfo>";
  // A name with an empty password must leave the header as if neither had been set.
  builder->SetUserName("admin", "");
  EXPECT_EQ(builder->CreateXML_Logout("AppReqLogout"), envelope("AppReqLogout", 1, content));
  // The second call replaces both values. The "<" in the password shows that header values are
  // escaped like those in the body.
  builder->SetUserName("admin", "x<y");
  EXPECT_EQ(builder->CreateXML_Logout("AppReqLogout"),
            envelope("AppReqLogout", 2, content, "<Major>3</Major><Minor>1</Minor>",
                     "<UserName>admin</UserName><Password>x&lt;y</Password>"));
}

// Also fixes the element order of this request: Language comes before TimeOut, the reverse of the
// log-in.
TEST(MyXMLObject, MiddleServerSettingAsksWithLanguageAndNoOperatorInfo) {
  auto builder = MyXMLObject::initWithAPIVersion(3.1);
  EXPECT_EQ(
      builder->CreateXML_GetMiddleServerSetting("AppReqGetMiddleServerSetting", "ja"),
      envelope("AppReqGetMiddleServerSetting", 1, "<Language>ja</Language><TimeOut>10</TimeOut>"));
}

TEST(MyXMLObject, RequestItemsByNumber) {
  // The index is the item number. The empty texts at 0 and 9 are the numbers just outside the
  // valid range, for which an empty RequestItem is still written.
  const char* const names[] = {
      "",      "System",     "Option", "Authentication", "Print", "HeaderFooter", "TintBlack",
      "Stamp", "IccProfile", ""};
  auto builder = MyXMLObject::initWithAPIVersion(3.1);
  // Three requests are written per item on one builder, so their numbers are 1, 2 and 3 plus 3 *
  // item; for item 2 they are 7, 8 and 9.
  for (int item = 0; item <= 9; ++item) {
    std::string content = std::string("<OperatorInfo><AuthKey></AuthKey></OperatorInfo>") +
                          "<RequestItem>" + names[item] + "</RequestItem>";
    EXPECT_EQ(builder->CreateXML_GetDeviceInfo("AppReqGetDeviceInfo", item),
              envelope("AppReqGetDeviceInfo", 1 + 3 * item, content));
    EXPECT_EQ(builder->CreateXML_GetDeviceInfoDetail("AppReqGetDeviceInfoDetail", item),
              envelope("AppReqGetDeviceInfoDetail", 2 + 3 * item, content));
    EXPECT_EQ(builder->CreateXML_GetDevicePermanentSetting("AppReqGetDevicePermanentSetting", item),
              envelope("AppReqGetDevicePermanentSetting", 3 + 3 * item, content));
  }
}

TEST(MyXMLObject, FileInfoWritesItsObtainCondition) {
  auto builder = MyXMLObject::initWithAPIVersion(3.1);
  const std::string start =
      "<OperatorInfo><AuthKey></AuthKey></OperatorInfo><RequestItem>Stamp</RequestItem>";
  // Type 0 with start 5 and length 20; the last value, the single number, is not used for this
  // type.
  _ObtainCondition range = {0, 5, 20, 0};
  EXPECT_EQ(builder->CreateXML_GetFileInfo("AppReqGetFileInfo", 7, &range),
            envelope("AppReqGetFileInfo", 1,
                     start + "<ObtainCondition><Type>OffsetList</Type><OffsetRange><Start>5</Start>"
                             "<Length>20</Length></OffsetRange></ObtainCondition>"));
  // Type 1 uses only the last value, 12; start and length must not appear.
  _ObtainCondition one = {1, 0, 0, 12};
  EXPECT_EQ(builder->CreateXML_GetFileInfo("AppReqGetFileInfo", 7, &one),
            envelope("AppReqGetFileInfo", 2,
                     start + "<ObtainCondition><Type>SpecifedNo</Type><SpecifedNo>12</SpecifedNo>"
                             "</ObtainCondition>"));
  // Null is allowed and gives an empty ObtainCondition, not a missing one.
  EXPECT_EQ(builder->CreateXML_GetFileInfo("AppReqGetFileInfo", 7, nullptr),
            envelope("AppReqGetFileInfo", 3, start + "<ObtainCondition></ObtainCondition>"));
}

TEST(MyXMLObject, AppendWritesOnlyTheThreeShapes) {
  auto builder = MyXMLObject::initWithAPIVersion(3.1);
  std::string data;
  builder->appendXMLData(&data, "A", "v", nullptr);
  builder->appendXMLData(&data, "B", nullptr, nullptr);
  builder->appendXMLData(&data, nullptr, nullptr, "B");
  // This call and the next two match none of the three shapes: both keys given, a value without a
  // key, nothing at all. The one after them has no string to write to and must simply return.
  builder->appendXMLData(&data, "C", nullptr, "C");
  builder->appendXMLData(&data, nullptr, "v", nullptr);
  builder->appendXMLData(&data, nullptr, nullptr, nullptr);
  builder->appendXMLData(nullptr, "A", "v", nullptr);
  EXPECT_EQ(data, "<A>v</A><B></B>");
  // Part 2 is neither opening nor closing, so the data has to stay as it was.
  builder->CreateXMLReq(&data, "AppReqX", 2);
  EXPECT_EQ(data, "<A>v</A><B></B>");
}

}  // namespace
