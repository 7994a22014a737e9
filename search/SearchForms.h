#pragma once

namespace talus::app {
class Application;
}

namespace talus::search {

// Start-up: creates the four shared search dialogs hidden, in this order, owned by the
// application: F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report.
void createSearchForms(app::Application& application);

// LibExit: releases F_PesquisaGlobal, F_PesquisaGlobal2 and F_PesquisaGlobal5 in this order,
// each reference cleared before its dialog goes. F_PesquisaGlobal5Report stays; it goes with
// the application. Nothing happens for a reference that is already clear.
void releaseSearchForms();

} // namespace talus::search
