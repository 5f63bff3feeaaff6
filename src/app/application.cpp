/*
 * Builds the program's services, creates each window once and wires how the user moves between
 * them: login, password change, the launcher, the four apps and back. The first constructor makes
 * its own desktop services and keeps them in Owned, while the second takes services the caller
 * supplies. Windows are owned by m_windows, and m_order keeps the same pointers in creation order
 * for the loops that hide them. Windows only exist after start() has run, so window<T>() lookups
 * and signal wiring happen there, never in the constructors.
 */
#include "app/application.h"

#include "app/password.h"
#include "app/tfrmavvio.h"
#include "app/tfrmcambiapassword.h"
#include "app/tfrminfo.h"
#include "app/tfrmpassword.h"
#include "app/tfrmsplash.h"
#include "archive/searchwindow.h"
#include "archive/tfrmallegacartella.h"
#include "archive/tfrmlogo.h"
#include "checks/tfrmcarta.h"
#include "checks/tfrmcodfisc.h"
#include "checks/tfrmiban.h"
#include "checks/tfrmpartitaiva.h"
#include "farmaci/tfrmdaordinare.h"
#include "farmaci/tfrmexpfarmaci.h"
#include "farmaci/tfrmfarmaci.h"
#include "farmaci/tfrmstampafarmaco.h"
#include "farmaci/tfrmtrovafarmaci.h"
#include "help/tfrmguida.h"
#include "pazienti/tfrmanteprimadentale.h"
#include "pazienti/tfrmexppazienti.h"
#include "pazienti/tfrmexpprestazioni.h"
#include "pazienti/tfrmpazienti.h"
#include "pazienti/tfrmprivacy.h"
#include "pazienti/tfrmstampadentale.h"
#include "pazienti/tfrmstampaterapia.h"
#include "pazienti/tfrmtrovapazienti.h"
#include "platform/realservices.h"
#include "prescrizioni/tfrmanteprimapresc.h"
#include "prescrizioni/tfrmexpprescrizioni.h"
#include "prescrizioni/tfrmmenuprescrizioni.h"
#include "prescrizioni/tfrmnumerazione.h"
#include "prescrizioni/tfrmprescrizioni.h"
#include "prescrizioni/tfrmstampapresc.h"
#include "prescrizioni/tfrmtrovaprescrizioni.h"
#include "report/printeroutput.h"
#include "report/summarylist.h"
#include "ricette/tfrmexpricette.h"
#include "ricette/tfrmricette.h"
#include "ricette/tfrmselezionate.h"
#include "ricette/tfrmstamparicetta.h"
#include "ricette/tfrmtrovaricette.h"

#include <QApplication>
#include <QLocale>

namespace tarvola {

// Desktop services used when the program folder is the only argument. reports is declared last
// because it is built from messages and fileDialog, and members are initialised in declaration
// order.
struct Application::Owned {
    DesktopMessages messages;
    DesktopShell shell;
    DesktopFileDialog fileDialog;
    SystemClock clock;
    PrinterOutput reports{messages, fileDialog};
};

// m_owned is made in the initialiser list, so the references handed to Services in the body
// already point at live objects.
Application::Application(const QString& programFolder)
    : m_owned(std::make_unique<Owned>()) {
    m_services = std::make_unique<Services>(programFolder, m_owned->messages, m_owned->shell,
                                            m_owned->fileDialog, m_owned->clock, &m_owned->reports);
    setUpProcess();
}

// Injected services stay with the caller; m_owned is left empty here.
Application::Application(const QString& programFolder, MessageService& messages,
                         ShellService& shell, FileDialogService& fileDialog, Clock& clock,
                         ReportOutput* reports)
    : m_services(
          std::make_unique<Services>(programFolder, messages, shell, fileDialog, clock, reports)) {
    setUpProcess();
}

Application::~Application() {
    // Windows go in the reverse order of their creation, before the services they use.
    while (!m_windows.empty())
        m_windows.pop_back();
}

// Process-wide settings shared by both constructors: the hook the list windows print through, and
// the default locale.
void Application::setUpProcess() {
    // The search and list windows print their lists through the report engine.
    setListPrinter(
        [](Services& services, QWidget* parent, const QString& title, const QStringList& lines) {
            printSummaryList(services, parent, title, lines);
        });

    // Numbers with the decimal comma everywhere; dates are always written "dd/MM/yyyy".
    QLocale italian(QLocale::Italian, QLocale::Italy);
    // Without group separators a value is written as 1234,5 rather than 1.234,5.
    italian.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(italian);
}

// The first-access store is placed on every call. Windows are created and connected only when
// m_order is empty, so a second start() shows the login again without doubling any connection.
void Application::start() {
    password::placeFirstAccessStore(m_services->programFolder());
    if (m_order.empty()) {
        createWindows();
        connectFlow();
    }
    auto* login = window<TfrmPassword>();
    login->show();
    login->reset();
}

// Each window is built on the same Services. The add lambda gives ownership to m_windows and
// records the pointer in m_order. This order is also the reverse of the order in which the
// destructor removes them.
void Application::createWindows() {
    Services& s = *m_services;
    auto add = [this](QWidget* w) {
        m_windows.emplace_back(w);
        m_order.push_back(w);
    };
    add(new TfrmPassword(s));
    add(new TfrmAvvio(s));
    add(new TfrmCambiaPassword(s));
    add(new TfrmGuida(s));
    add(new TfrmInfo(s));
    add(new TfrmSplash(s));
    add(new TfrmCodFisc(s));
    add(new TfrmPartitaIva(s));
    add(new TfrmCarta(s));
    add(new TfrmIban(s));
    add(new TfrmPazienti(s));
    add(new TfrmAllegaCartella(s));
    add(new TfrmPrivacy(s));
    add(new TfrmTrovaPazienti(s));
    add(new TfrmExpPazienti(s));
    add(new TfrmExpPrestazioni(s));
    add(new TfrmStampaTerapia(s));
    add(new TfrmAnteprimaDentale(s));
    add(new TfrmStampaDentale(s));
    add(new TfrmFarmaci(s));
    add(new TfrmTrovaFarmaci(s));
    add(new TfrmDaOrdinare(s));
    add(new TfrmExpFarmaci(s));
    add(new TfrmStampaFarmaco(s));
    add(new TfrmMenuPrescrizioni(s));
    add(new TfrmPrescrizioni(s));
    add(new TfrmLogo(s));
    add(new TfrmNumerazione(s));
    add(new TfrmExpPrescrizioni(s));
    add(new TfrmTrovaPrescrizioni(s));
    add(new TfrmAnteprimaPresc(s));
    add(new TfrmStampaPresc(s));
    add(new TfrmRicette(s));
    add(new TfrmTrovaRicette(s));
    add(new TfrmSelezionate(s));
    add(new TfrmExpRicette(s));
    add(new TfrmStampaRicetta(s));
}

// Needs createWindows() to have run, since every window here comes from window<T>().
void Application::connectFlow() {
    auto* login = window<TfrmPassword>();
    auto* launcher = window<TfrmAvvio>();
    auto* change = window<TfrmCambiaPassword>();

    // The launcher is shown before the login is hidden, so a visible window is always present.
    connect(login, &TfrmPassword::loggedIn, this, [login, launcher] {
        launcher->showMaximized();
        login->hide();
    });
    connect(login, &TfrmPassword::changePasswordRequested, this, [login, change] {
        change->show();
        login->hide();
    });
    connect(login, &TfrmPassword::exitRequested, this, &Application::quit);
    // Closing the password change returns to a freshly reset login.
    connect(change, &TfrmCambiaPassword::closed, this, [login] {
        login->show();
        login->reset();
    });

    connect(launcher, &TfrmAvvio::appRequested, this, [this](TfrmAvvio::App app) {
        switch (app) {
        case TfrmAvvio::App::Pazienti:
            showApp(window<TfrmPazienti>());
            break;
        case TfrmAvvio::App::Farmaci:
            showApp(window<TfrmFarmaci>());
            break;
        case TfrmAvvio::App::Prescrizioni:
            showApp(window<TfrmMenuPrescrizioni>());
            break;
        case TfrmAvvio::App::Ricette:
            showApp(window<TfrmRicette>());
            break;
        }
    });
    connect(launcher, &TfrmAvvio::exitRequested, this, &Application::quit);

    // Closing any of these apps returns to the launcher. The year window is left out because its
    // close is handled just below.
    for (AppWindow* app :
         std::initializer_list<AppWindow*>{window<TfrmPazienti>(), window<TfrmFarmaci>(),
                                           window<TfrmPrescrizioni>(), window<TfrmRicette>()}) {
        connect(app, &AppWindow::closed, this, &Application::backToLauncher);
    }
    // The year window leads to the prescription editor once a year is open, else back.
    auto* years = window<TfrmMenuPrescrizioni>();
    auto* prescriptions = window<TfrmPrescrizioni>();
    connect(years, &TfrmMenuPrescrizioni::yearOpened, prescriptions, &TfrmPrescrizioni::openYear);
    connect(years, &AppWindow::closed, this, [this, years, prescriptions] {
        // A closed year window whose memory() reads "prescrizioni" hands over to the editor. Any
        // other value goes back to the launcher.
        if (years->memory() == QStringLiteral("prescrizioni")) {
            years->hide();
            showApp(prescriptions);
        } else {
            backToLauncher();
        }
    });
}

// raise and activateWindow bring the app forward even when it was already shown; the launcher is
// then hidden.
void Application::showApp(AppWindow* app) {
    app->show();
    app->raise();
    app->activateWindow();
    window<TfrmAvvio>()->hide();
}

// Only windows that are AppWindows are hidden, found by qobject_cast. Dialogs such as the checks
// or help keep their state.
void Application::backToLauncher() {
    auto* launcher = window<TfrmAvvio>();
    launcher->showMaximized();
    for (QWidget* w : m_order) {
        if (auto* app = qobject_cast<AppWindow*>(w))
            app->hide();
    }
}

// Every window is hidden first, then the event loop is asked to end.
void Application::quit() {
    for (QWidget* w : m_order)
        w->hide();
    QCoreApplication::quit();
}

} // namespace tarvola
