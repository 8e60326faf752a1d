#include "mwtest/CPollingRatePage.h"

#include "resources/VmMwTestAppRes.h"

CPollingRatePage::CPollingRatePage() : CPropertyPage(IDD_POLLING_RATE) {}
