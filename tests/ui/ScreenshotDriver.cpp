// The program driven as an operator would, for screenshots of a fresh
// installation: the first ADMIN password and the login (the password comes
// from BRIVANTA_SCREENSHOT_PASSWORD), the first company, then a few task
// windows and dialogs. At each view it writes the view's name into the file
// ".richiesta" of the folder BRIVANTA_SHOTS and waits until that file is
// gone: scripts/screenshot.sh takes the picture and removes it.

#include "shell/CommandTable.h"
#include "store/Lookup.h"
#include "store/TdmGenerale.h"
#include "store/TdmAnno.h"
#include "store/WorkingContext.h"
#include "ui/Lista.h"
#include "ui/Main.h"
#include "ui/Programma.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

class Operatore : public QObject {
public:
    Operatore(ui::TfrmMain& main, QString cartella, QString password)
        : QObject(&main), main_(main), cartella_(std::move(cartella)), password_(std::move(password))
    {
        passi();
        auto* t = new QTimer(this);
        connect(t, &QTimer::timeout, this, &Operatore::tick);
        t->start(150);
    }

private:
    using Passo = std::function<bool()>;

    QString richiesta() const { return cartella_ + QStringLiteral("/.richiesta"); }

    QWidget* modale(const char* nome) const
    {
        QWidget* m = QApplication::activeModalWidget();
        return m && m->objectName() == QLatin1String(nome) ? m : nullptr;
    }

    // Types into a field of a task window and confirms it with Enter.
    static void scrivi(QWidget* in, const char* campo, const QString& testo)
    {
        auto* e = in->findChild<QLineEdit*>(QLatin1String(campo));
        if (!e)
            return;
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, testo);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Fills a field of a dialog (Enter there would confirm the dialog).
    static void riempi(QWidget* in, const char* campo, const QString& testo)
    {
        if (auto* e = in->findChild<QLineEdit*>(QLatin1String(campo)))
            e->setText(testo);
    }

    void comando(const char* caption)
    {
        for (const shell::VoceComando& v : shell::tabellaComandi())
            if (v.caption == QString::fromUtf8(caption))
                if (QAction* a = main_.azioneComando(v.nome))
                    // a command may open a modal window: outside this tick
                    QTimer::singleShot(0, a, &QAction::trigger);
    }

    // A view to photograph: done once the script has taken it.
    Passo foto(const QString& nome)
    {
        auto chiesta = std::make_shared<bool>(false);
        return [this, nome, chiesta] {
            if (!*chiesta) {
                QFile f(richiesta());
                if (!f.open(QIODevice::WriteOnly))
                    return false;
                f.write(nome.toUtf8());
                *chiesta = true;
                return false;
            }
            return !QFile::exists(richiesta());
        };
    }

    Passo attendi(std::function<bool()> condizione) { return condizione; }

    void passi()
    {
        // first start: the ADMIN password, then the login
        passi_.push_back([this] {
            QWidget* m = modale("frmPasswordAdmin");
            if (!m)
                return false;
            riempi(m, "edNuova", password_);
            riempi(m, "edConferma", password_);
            m->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
            return true;
        });
        passi_.push_back([this] {
            QWidget* m = modale("frmLogin");
            if (!m)
                return false;
            riempi(m, "edUtente", QStringLiteral("ADMIN"));
            riempi(m, "edPassword", password_);
            m->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
            return true;
        });
        // "Inserire i dati della propria azienda prima di continuare!" is
        // answered by the message rule of tick(); the company window opens
        passi_.push_back(attendi([this] { return main_.GetMDIForm(QStringLiteral("frmAzienda")) != nullptr; }));
        passi_.push_back(foto(QStringLiteral("01-dati-azienda-primo-avvio")));
        passi_.push_back([this] {
            QWidget* f = main_.GetMDIForm(QStringLiteral("frmAzienda"));
            scrivi(f, "edIDENTIFICATIVO", QStringLiteral("demo"));
            scrivi(f, "edRAGIONE", QStringLiteral("Officine Demo S.r.l."));
            if (auto* persona = f->findChild<QComboBox*>(QStringLiteral("edPERS_FIS"))) {
                persona->setFocus();
                QTest::keyClick(persona, Qt::Key_Down);
                QTest::keyClick(persona, Qt::Key_Down);
            }
            scrivi(f, "edVIA", QStringLiteral("Via Roma"));
            scrivi(f, "edCIVICO", QStringLiteral("12"));
            scrivi(f, "edCAP", QStringLiteral("10121"));
            scrivi(f, "edCITTA", QStringLiteral("Torino"));
            scrivi(f, "edPROV", QStringLiteral("to"));
            scrivi(f, "edTELEFONO", QStringLiteral("011 555 0101"));
            scrivi(f, "edP_IVA", QStringLiteral("00488410010"));
            // the navigator's post; the question about the files follows
            QTimer::singleShot(0, main_.findChild<QAction*>(QStringLiteral("actConferma")), &QAction::trigger);
            return true;
        });
        passi_.push_back(attendi([] {
            return store::contesto().AziendaCorrente == QLatin1String("DEMO") && store::dmAnno()
                   && store::dmAnno()->isConnected();
        }));
        passi_.push_back(foto(QStringLiteral("02-azienda-creata")));
        passi_.push_back([this] {
            comando("&Termina programma");  // closes the company window
            comando("&Preferenze");
            return true;
        });
        passi_.push_back(attendi([this] { return main_.GetMDIForm(QStringLiteral("frmDomini")) != nullptr; }));
        passi_.push_back(foto(QStringLiteral("03-preferenze")));
        passi_.push_back([this] {
            comando("&Modelli");
            return true;
        });
        passi_.push_back(attendi([this] { return main_.GetMDIForm(QStringLiteral("frmModelli")) != nullptr; }));
        passi_.push_back(foto(QStringLiteral("04-modelli")));
        passi_.push_back([this] {
            comando("&Data di lavoro");
            return true;
        });
        passi_.push_back(attendi([this] { return modale("frmScelta") != nullptr; }));
        passi_.push_back(foto(QStringLiteral("05-data-di-lavoro")));
        passi_.push_back([this] {
            // the date field's calendar
            if (QWidget* d = modale("frmScelta"))
                if (auto* data = d->findChild<QWidget*>(QStringLiteral("edDataLavoro")))
                    QTest::keyClick(data, Qt::Key_F4);
            return true;
        });
        passi_.push_back(attendi([] { return QApplication::activePopupWidget() != nullptr; }));
        passi_.push_back(foto(QStringLiteral("05b-calendario")));
        passi_.push_back([this] {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            if (auto* d = qobject_cast<QDialog*>(modale("frmScelta")))
                d->reject();
            comando("Scelta &azienda");
            return true;
        });
        passi_.push_back(attendi([this] { return modale("frmListaAziende") != nullptr; }));
        passi_.push_back(foto(QStringLiteral("06-scelta-azienda")));
        passi_.push_back([this] {
            if (auto* d = qobject_cast<QDialog*>(modale("frmListaAziende")))
                d->reject();
            comando("&Operatori");
            return true;
        });
        passi_.push_back(attendi([this] { return main_.GetMDIForm(QStringLiteral("frmOperatori")) != nullptr; }));
        passi_.push_back(foto(QStringLiteral("08-operatori")));
        passi_.push_back([this] {
            comando("&Termina programma");  // closes the operators window
            // the lookup list on the print types, as a code field opens it
            QTimer::singleShot(0, &main_, [] {
                store::ListQuery q(store::dmGenerale()->principale(), QStringLiteral("DOMINI"), QStringLiteral("VALORE"),
                                   QStringLiteral("DESC_IT"), {QStringLiteral("DOMINIO = ?"), {QStringLiteral("STAMPE")}});
                q.search(QStringLiteral("%iva"), store::ListQuery::Column::Descrizione);
                store::ListParameters p;
                p.displayLabel = QStringLiteral("Tipo di stampa");
                p.newRecordCommand = QStringLiteral("Preferenze1");
                ui::TfrmListaDlg lista(p, q, ui::frmMain());
                lista.exec();
            });
            return true;
        });
        passi_.push_back(attendi([this] { return modale("frmListaDlg") != nullptr; }));
        passi_.push_back(foto(QStringLiteral("07-lista-valori")));
        passi_.push_back([this] {
            if (auto* d = qobject_cast<QDialog*>(modale("frmListaDlg")))
                d->reject();
            QCoreApplication::exit(0);
            return true;
        });
    }

    void tick()
    {
        // message boxes: a question about creating files is confirmed,
        // anything else is acknowledged
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::fprintf(stderr, "messaggio: %s\n", qPrintable(box->text()));
            QAbstractButton* b = box->button(QMessageBox::Yes);
            if (!b)
                b = box->button(QMessageBox::Ok);
            if (!b && !box->buttons().isEmpty())
                b = box->buttons().first();
            if (b)
                b->click();
            return;
        }
        while (indice_ < passi_.size() && passi_[indice_]())
            ++indice_;
    }

    ui::TfrmMain& main_;
    QString cartella_;
    QString password_;
    std::vector<Passo> passi_;
    size_t indice_ = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    const QString cartella = qEnvironmentVariable("BRIVANTA_SHOTS");
    const QString password = qEnvironmentVariable("BRIVANTA_SCREENSHOT_PASSWORD");
    if (cartella.isEmpty() || password.isEmpty()) {
        std::fprintf(stderr, "BRIVANTA_SHOTS and BRIVANTA_SCREENSHOT_PASSWORD are required\n");
        return 2;
    }
    return ui::eseguiProgramma(argc, argv, [&](ui::TfrmMain& main) { new Operatore(main, cartella, password); });
}
