// The dialogs that say who prints and where the job goes: authentication,
// account track, the print-time pop-up and the server settings; save in
// box, e-mail notice and job name.
#pragma once
#include "PaneKit.h"

namespace output {

class Authentication : public panekit::VDSubWindow {};
class Authentication1M : public Authentication {};

class AccountTrackDlg : public panekit::VDSubWindow {};
class AccountTrackDlg1M : public AccountTrackDlg {};
class AccountTrackDlg1P : public AccountTrackDlg {};

class PopupDlg : public panekit::VDSubWindow {};
class PopupDlg1M : public PopupDlg {};

class ServerSetDlg : public panekit::VDSubWindow {};
class ServerSetDlg1M : public ServerSetDlg {};

class StoreInBoxDlg : public panekit::VDSubWindow {};
class StoreInBoxDlg1M : public StoreInBoxDlg {};

class SendEmailDlg : public panekit::VDSubWindow {};
class SendEmailDlg1MP : public SendEmailDlg {};

class JobNameDlg : public panekit::VDSubWindow {};
class JobNameDlg1P : public JobNameDlg {};

}  // namespace output
