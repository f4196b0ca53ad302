// panekit, the pane toolkit of the colour plug-ins: its bases, services,
// tables and functions in one include.
#pragma once
#include "CorePDE.h"
#include "IconedCell.h"
#include "PKClasses.h"
#include "PKConstraints.h"
#include "PKDeviceAddress.h"
#include "PKInterface.h"
#include "PKJobTicket.h"
#include "PKPropertyLists.h"
#include "PKProtectedValues.h"
#include "PKTableShapes.h"
#include "VDOutlineView.h"
#include "VDPaneObject.h"
#include "VDPlugin.h"
#include "VDSession.h"
#include "VDSubWindow.h"
