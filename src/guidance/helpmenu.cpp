// The Help menu's commands of the main window.
#include "browser/frmMain.h"
#include "guidance/about.h"
#include "guidance/help.h"
#include "guidance/quickstart.h"
#include "guidance/updatecheck.h"
#include "startup/globals.h"

// HelpFile is read at each click; an empty path or a missing file makes this command do nothing.
void frmMain::MenuHelpContents_Click() {
    ShowHelpContents(*m_services.launcher, HelpFile);
}

void frmMain::MenuHelpShowQuickStart_Click() {
    QuickStart::showModal(m_services, this);
}

void frmMain::MenuCheckForUpdates_Click() {
    CheckForUpdates(m_services);
}

// This window is passed on as the one the About window shows and raises when it closes.
void frmMain::MenuHelpAbout_Click() {
    about::showModal(m_services, this);
}
