/*
 * Builds the fixed-size credits dialog: a picture, the attribution text for the public data the
 * program ships, and a row whose picture and text open the maker's web site through the shell
 * service.
 */
#include "app/tfrmsplash.h"

#include "farmaci/aifacard.h"
#include "help/link.h"
#include "help/maker.h"
#include "platform/product.h"
#include "platform/services.h"
#include "platform/ui.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvola {

TfrmSplash::TfrmSplash(Services& services, QWidget* parent)
    : QDialog(parent)
    , m_services(services) {
    setObjectName(QStringLiteral("TfrmSplash"));
    // This title text is read as UTF-8, while the site and mail constants are read as Latin-1.
    setWindowTitle(product::caption(QString::fromUtf8(maker::credit)));
    makeFixedDialog(this);
    setFixedSize(600, 498);

    auto* picture = named(new QLabel(this), QStringLiteral("imgLogo"));
    picture->setPixmap(svgPixmap(QStringLiteral(":/images/crediti.svg"), QSize(600, 380)));
    picture->setFixedSize(600, 380);

    const QString site = QString::fromLatin1(maker::web);
    auto* webPicture = named(new ClickableLabel(this), QStringLiteral("imgWeb"));
    webPicture->setPixmap(svgPixmap(QStringLiteral(":/images/web.svg"), QSize(28, 28)));
    webPicture->setFixedSize(28, 28);
    setHint(webPicture, QStringLiteral("Visita il sito web"));
    auto* webLink = named(new ClickableLabel(this), QStringLiteral("lnkWeb"));
    QString shown = site;
    // Only the shown text loses the scheme; the lambda captures the full site, so the link still
    // opens the complete address.
    shown.remove(QStringLiteral("https://"));
    webLink->setText(shown);
    makeLink(webLink, {webPicture}, [this, site] { m_services.shell().open(site); });

    auto* bottom = linkRow(this, webPicture, webLink);
    // The margins are set on the returned row, so they apply after linkRow has built it.
    bottom->setContentsMargins(20, 10, 20, 14);

    // The public data the program ships, with the credit their licences ask for.
    auto* sources = named(new QLabel(this), QStringLiteral("lblFonti"));
    sources->setWordWrap(true);
    sources->setContentsMargins(20, 8, 20, 0);
    sources->setText(
        QStringLiteral(
            "Elenco dei comuni italiani e degli stati esteri per il calcolo del codice fiscale: "
            "Anagrafe Nazionale della Popolazione Residente (ANPR), Ministero dell'Interno, con "
            "licenza Creative Commons Attribuzione 4.0 (CC BY 4.0).\n"
            "Elenco nazionale dei farmaci: Agenzia Italiana del Farmaco, ") +
        farmaco::aifaCredit() + QStringLiteral("."));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(picture);
    layout->addWidget(sources);
    // Stretch 1 gives the link row the height left over in the fixed 498 pixels after the
    // 380-pixel picture and the text.
    layout->addLayout(bottom, 1);
}

} // namespace tarvola
