// Qt's own texts (the buttons and labels of its file and print dialogs) in the window's language.
#pragma once

namespace kadan::qt {

// Loads Qt's Japanese translations into the running application: the window is Japanese whatever
// the desktop's locale says, and so are the dialogs it opens. Returns false when the translations
// are not installed; the dialogs then speak English.
bool InstallQtTranslations();

}  // namespace kadan::qt
