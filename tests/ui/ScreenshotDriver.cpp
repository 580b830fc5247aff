// The program driven as an operator would, for screenshots of a fresh
// installation: the first ADMIN password and the login (the password comes
// from BRIVANTA_SCREENSHOT_PASSWORD), the first company, then a few task
// windows and dialogs. At each view it writes the view's name into the file
// ".richiesta" of the folder BRIVANTA_SHOTS and waits until that file is
// gone: scripts/screenshot.sh takes the picture and removes it.

#include "accounting/ListaPConti.h"
#include "shell/CommandTable.h"
#include "store/Dataset.h"
#include "store/Statement.h"
#include "store/TdmAzienda.h"
#include "store/Lookup.h"
#include "store/TdmGenerale.h"
#include "store/TdmAnno.h"
#include "store/WorkingContext.h"
#include "ui/AttscadeG.h"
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

// A child of the main window, so it lives as long as that window does. It keeps an ordered list of
// steps and polls them on a 150 ms timer; a step that returns false is retried on the next tick.
class Operatore : public QObject {
public:
    // The whole step list is built before the timer starts, so the first tick already finds every
    // step.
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

    // The handshake file: while it exists, a view is waiting for its picture.
    QString richiesta() const { return cartella_ + QStringLiteral("/.richiesta"); }

    // Null unless the active modal widget has exactly this object name; steps treat null as "not
    // open yet".
    QWidget* modale(const char* nome) const
    {
        QWidget* m = QApplication::activeModalWidget();
        return m && m->objectName() == QLatin1String(nome) ? m : nullptr;
    }

    // Types into a field of a task window and confirms it with Enter.
    static void scrivi(QWidget* in, const char* campo, const QString& testo)
    {
        // A missing field is skipped silently, so the step still completes.
        auto* e = in->findChild<QLineEdit*>(QLatin1String(campo));
        if (!e)
            return;
        e->setFocus();
        // Select-all and Delete clear the old text as keys would; the Enter after typing lets the
        // window's own field handling run.
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, testo);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Fills a field of a dialog (Enter there would confirm the dialog).
    static void riempi(QWidget* in, const char* campo, const QString& testo)
    {
        // setText sends no keys, so the dialog's default button is not pressed before every field
        // is filled.
        if (auto* e = in->findChild<QLineEdit*>(QLatin1String(campo)))
            e->setText(testo);
    }

    // Every command-table entry with exactly this caption is queued; an unknown caption does
    // nothing, and the step that waits for its window then keeps waiting.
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
        // The flag sits behind a shared_ptr so that it survives copies of the std::function. The
        // first call writes the request and returns false; if the file cannot be opened, the step
        // just retries on the next tick.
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
            // The view counts as taken only once the script has deleted the request file.
            return !QFile::exists(richiesta());
        };
    }

    // A waiting step is just its condition, polled each tick until it is true.
    Passo attendi(std::function<bool()> condizione) { return condizione; }

    // Steps run strictly in this order; each command is followed by a wait for its window or
    // dialog, and that by a photograph.
    void passi()
    {
        // first start: the ADMIN password, then the login
        passi_.push_back([this] {
            // The first-start dialog: the same password goes into both fields before OK.
            QWidget* m = modale("frmPasswordAdmin");
            if (!m)
                return false;
            riempi(m, "edNuova", password_);
            riempi(m, "edConferma", password_);
            m->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
            return true;
        });
        passi_.push_back([this] {
            // The login dialog comes after the password dialog, with ADMIN as the user and the
            // same password.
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
        // The company window is photographed empty, before any field is filled.
        passi_.push_back(foto(QStringLiteral("01-dati-azienda-primo-avvio")));
        passi_.push_back([this] {
            QWidget* f = main_.GetMDIForm(QStringLiteral("frmAzienda"));
            scrivi(f, "edIDENTIFICATIVO", QStringLiteral("demo"));
            scrivi(f, "edRAGIONE", QStringLiteral("Officine Demo S.r.l."));
            // A combo box takes no text through scrivi; two Down presses move its choice two items
            // on from where it started.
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
        // The identifier typed as "demo" is compared here as "DEMO"; the step also waits until the
        // year module is connected, which shows that the company was created.
        passi_.push_back(attendi([] {
            return store::contesto().AziendaCorrente == QLatin1String("DEMO") && store::dmAnno()
                   && store::dmAnno()->isConnected();
        }));
        passi_.push_back(foto(QStringLiteral("02-azienda-creata")));
        // Both commands are queued through zero-delay timers, so the close runs before
        // "&Preferenze" opens.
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
        // "&Data di lavoro" opens a modal dialog, so the wait is on the modal widget's name rather
        // than on an MDI form.
        passi_.push_back(attendi([this] { return modale("frmScelta") != nullptr; }));
        passi_.push_back(foto(QStringLiteral("05-data-di-lavoro")));
        // F4 on the date field opens its calendar as a popup, which the next step waits for
        // through activePopupWidget.
        passi_.push_back([this] {
            // the date field's calendar
            if (QWidget* d = modale("frmScelta"))
                if (auto* data = d->findChild<QWidget*>(QStringLiteral("edDataLavoro")))
                    QTest::keyClick(data, Qt::Key_F4);
            return true;
        });
        passi_.push_back(attendi([] { return QApplication::activePopupWidget() != nullptr; }));
        passi_.push_back(foto(QStringLiteral("05b-calendario")));
        // The popup is closed before its dialog is rejected, and only then is the company choice
        // opened.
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
                // A lookup dialog built directly on the DOMINI rows of domain STAMPE, searched by
                // description with "%iva"; its exec blocks, so it is run from the main window's
                // event loop rather than inside the step.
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
            // The accounting rows are written before "&Gestione" opens, so the chart window shows
            // them when it is photographed.
            datiContabili();
            comando("&Gestione");
            return true;
        });
        passi_.push_back(attendi([this] { return main_.GetMDIForm(QStringLiteral("frmPConti")) != nullptr; }));
        passi_.push_back(foto(QStringLiteral("09-piano-dei-conti")));
        passi_.push_back([this] {
            // narrowed to the costs
            if (auto* tipo = main_.GetMDIForm(QStringLiteral("frmPConti"))->findChild<QComboBox*>(QStringLiteral("cbTipo"))) {
                // The key presses act at once, so the photo step comes straight after, with no
                // wait.
                tipo->setFocus();
                for (int i = 0; i < 3; ++i)
                    QTest::keyClick(tipo, Qt::Key_Down);
            }
            return true;
        });
        passi_.push_back(foto(QStringLiteral("09b-piano-dei-conti-costi")));
        passi_.push_back([this] {
            comando("&Termina programma");
            // The chart lookup, searched with "%ban" over every account type, is opened from the
            // event loop because it is modal.
            QTimer::singleShot(0, &main_, [] {
                accounting::ListSearch({}, QStringLiteral("%ban"), accounting::TipoConto::Tutti,
                                       {accounting::Gruppo::PianoConti});
            });
            return true;
        });
        passi_.push_back(attendi([this] { return modale("frmListPConti") != nullptr; }));
        passi_.push_back(foto(QStringLiteral("10-lista-conti")));
        passi_.push_back([this] {
            if (auto* d = qobject_cast<QDialog*>(modale("frmListPConti")))
                d->reject();
            comando("&Causali Contabili");
            return true;
        });
        // From here on, each task window follows the same pattern: queue the command, then wait
        // for the form and photograph it.
        finestra("frmCausali", "11-causali");
        passi_.push_back([this] {
            comando("&Termina programma");
            comando("Codici &I.V.A.");
            return true;
        });
        finestra("frmTabIVA", "12-codici-iva");
        passi_.push_back([this] {
            comando("&Termina programma");
            comando("Cancellazione &X Causale");
            return true;
        });
        finestra("frmCancCausale", "13-cancellazione-causale");
        passi_.push_back([this] {
            comando("&Termina programma");
            comando("&Registri e Liquidazioni I.V.A.");
            return true;
        });
        finestra("frmRegIVA", "14-registri-iva");
        passi_.push_back([this] {
            comando("&Termina programma");
            // the customers' command, after the window above has closed
            QTimer::singleShot(0, &main_, [this] { main_.apriFinestra(QStringLiteral("frmAttscadeG")); });
            return true;
        });
        finestra("frmAttscadeG", "15-scadenziario-clienti");
        passi_.push_back([this] {
            // Opens the list's row 1 in the customer detail window, which the next helper call
            // waits for.
            if (auto* lista = qobject_cast<ui::TfrmAttscadeG*>(main_.GetMDIForm(QStringLiteral("frmAttscadeG"))))
                lista->apriRiga(1);
            return true;
        });
        finestra("frmAttscade", "16-scadenza-cliente");
        passi_.push_back([] {
            // Last step: once every view is taken, the event loop ends with status 0.
            QCoreApplication::exit(0);
            return true;
        });
    }

    // Waits for a task window and photographs it.
    void finestra(const char* nome, const char* foto_)
    {
        // The name is copied into a QString, so the waiting lambda does not keep the char pointer.
        const QString n = QLatin1String(nome);
        passi_.push_back(attendi([this, n] { return main_.GetMDIForm(n) != nullptr; }));
        passi_.push_back(foto(QLatin1String(foto_)));
    }

    // A small chart, causali, VAT codes, registers and settlements, as a
    // company has them after its first weeks.
    static void datiContabili()
    {
        // The chart goes into the year database's main transaction, the VAT registers into its
        // counters transaction, and causali, VAT codes and settlements into the company database;
        // each batch is committed retaining before the next.
        store::Transaction& anno = store::dmAnno()->principale();
        const char* const conti[][4] = {
            {"AT.00.000000", "Attività", "AT", "P"},   {"AT.01.000000", "Disponibilità liquide", "AT", "P"},
            {"AT.01.000001", "Cassa", "AT", "P"},      {"AT.01.000002", "Banca Intesa c/c", "AT", "P"},
            {"CL.00.000000", "Clienti", "AT", "C"},    {"CL.01.000000", "Clienti Italia", "AT", "C"},
            {"PA.00.000000", "Passività", "PA", "P"},  {"PA.01.000000", "Debiti tributari", "PA", "P"},
            {"PA.01.000001", "Erario c/IVA", "PA", "P"}, {"CO.00.000000", "Costi", "CO", "P"},
            {"CO.01.000000", "Servizi", "CO", "P"},    {"CO.01.000001", "Spese bancarie", "CO", "P"},
            {"CO.01.000002", "Consulenze", "CO", "P"}, {"RI.00.000000", "Ricavi", "RI", "P"},
            {"RI.01.000000", "Vendite", "RI", "P"},    {"RI.01.000001", "Vendite merci", "RI", "P"},
        };
        // The accented descriptions are passed as bound parameters rather than spliced into the
        // SQL.
        for (const auto& c : conti)
            store::Statement::exec(anno, QStringLiteral("INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES (?, ?, ?, ?)"),
                                   {QString::fromUtf8(c[0]), QString::fromUtf8(c[1]), QString::fromUtf8(c[2]),
                                    QString::fromUtf8(c[3])});
        anno.commitRetaining();
        store::Transaction& contatori = store::dmAnno()->contatori();
        // Registers V and A both point at the Erario c/IVA account inserted above, and causali FV
        // and FA refer to them.
        store::Statement::exec(contatori, QStringLiteral("INSERT INTO REGIVA (CODICE, \"DESC\", CONTO, PROG, CHIUSURA) "
                                                         "VALUES ('V', 'Registro vendite', 'PA.01.000001', 12, '+')"));
        store::Statement::exec(contatori, QStringLiteral("INSERT INTO REGIVA (CODICE, \"DESC\", CONTO, PROG, CHIUSURA) "
                                                         "VALUES ('A', 'Registro acquisti', 'PA.01.000001', 7, '-')"));
        contatori.commitRetaining();
        store::Transaction& azienda = store::dmAzienda()->principale();
        // The settlement row runs from today minus its day-of-year number to thirty days after
        // that; the 1929.60 paid is the 3180.00 debit minus the 1250.40 credit.
        const char* const righe[] = {
            "INSERT INTO CAUSALI (CODICE, \"DESC\", TIPO, REG, C_DARE, EXTRA) VALUES ('FV', 'Fattura di vendita', 1, 'V', 'CL.01.000000', 2)",
            "INSERT INTO CAUSALI (CODICE, \"DESC\", TIPO, REG, C_AVERE, EXTRA) VALUES ('FA', 'Fattura di acquisto', 3, 'A', 'CO.01.000002', 4)",
            "INSERT INTO CAUSALI (CODICE, \"DESC\", TIPO, C_DARE, C_AVERE, EXTRA) VALUES ('GC', 'Giroconto', 6, 'AT.01.000002', 'AT.01.000001', 0)",
            "INSERT INTO CAUSALI (CODICE, \"DESC\", TIPO, C_DARE, EXTRA) VALUES ('SB', 'Spese bancarie', 6, 'CO.01.000001', 0)",
            "INSERT INTO TABIVA (COD_IVA, \"DESC\", ALIQUOTA, INDETRAIB, TIPO, REV_CHARGE, PRO_RATA) VALUES ('22', 'Aliquota 22%', 22, 0, 1, 0, 'I')",
            "INSERT INTO TABIVA (COD_IVA, \"DESC\", ALIQUOTA, INDETRAIB, TIPO, REV_CHARGE, PRO_RATA) VALUES ('10', 'Aliquota 10%', 10, 0, 1, 0, 'I')",
            "INSERT INTO TABIVA (COD_IVA, \"DESC\", ALIQUOTA, INDETRAIB, TIPO, REV_CHARGE, PRO_RATA) VALUES ('RC', 'Reverse charge', 22, 0, 1, 1, 'X')",
            "INSERT INTO LIQUIVA (DATA1, DATA2, CREDITO, DEBITO, VERSATO) "
            "VALUES (CURRENT_DATE - EXTRACT(YEARDAY FROM CURRENT_DATE), CURRENT_DATE - EXTRACT(YEARDAY FROM CURRENT_DATE) + 30, "
            "1250.40, 3180.00, 1929.60)",
            "INSERT INTO PRORATA (ANNO, PERC_PROV, PERC_DEF) VALUES (EXTRACT(YEAR FROM CURRENT_DATE), 100, 100)",
        };
        for (const char* sql : righe)
            store::Statement::exec(azienda, QString::fromUtf8(sql));
        // a customer and the instalments of two invoices
        store::Statement::exec(anno, QStringLiteral("INSERT INTO ANAGRAFICA (RAGIONE, COD_CLI, CLIENTE, TELEFONO) "
                                                    "VALUES ('Rossi Mario S.r.l.', 'CL.01.000001', 'S', '0543 123456')"));
        anno.commitRetaining();
        // Four rows make two invoices: FATTURA_ID (i+1)/2 gives 1, 1, 2, 2, and instalment 2 - i%2
        // gives 1, 2, 1, 2. Each is 610 of 1220, due 40 days ago plus 30 per instalment number, so
        // instalment 1 fell due 10 days ago and instalment 2 falls due in 20 days. Only i = 2
        // carries an advance of 100.
        for (int i = 1; i <= 4; ++i)
            store::Statement::exec(azienda, QStringLiteral("INSERT INTO ATTSCADE (ID, FATTURA_ID, CODICE, NUM_FATT, DATA_FATT, "
                                                           "IMP_FATT, STATUS, RATA, RATE, DATA_SCAD, IMP_SCAD, TIPO_EFF, ACCONTI) "
                                                           "VALUES (?, ?, 'CL.01.000001', ?, CURRENT_DATE - 40, 1220, 1, ?, 2, "
                                                           "CURRENT_DATE - 40 + 30 * CAST(? AS INTEGER), 610, 4, ?)"),
                                   {i, (i + 1) / 2, QStringLiteral("%1/2026").arg((i + 1) / 2), 2 - i % 2, 2 - i % 2,
                                    store::Money::fromInt(i == 2 ? 100 : 0)});
        azienda.commitRetaining();
        // Every open dataset on the company transaction is re-read, so windows that are already
        // open show the new rows.
        for (store::Dataset* d : store::dmAzienda()->datasetsOf(azienda))
            if (d->isOpen())
                d->refresh();
    }

    // Message boxes come first and end the tick; steps run only when no box is modal.
    void tick()
    {
        // message boxes: a question about creating files is confirmed,
        // anything else is acknowledged
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::fprintf(stderr, "messaggio: %s\n", qPrintable(box->text()));
            // Yes is preferred, then Ok, then the first button; a box with no buttons stays open.
            QAbstractButton* b = box->button(QMessageBox::Yes);
            if (!b)
                b = box->button(QMessageBox::Ok);
            if (!b && !box->buttons().isEmpty())
                b = box->buttons().first();
            if (b)
                b->click();
            return;
        }
        // Runs as many finished steps as it can in one tick; it stops at the first one that
        // returns false, which is retried 150 ms later.
        while (indice_ < passi_.size() && passi_[indice_]())
            ++indice_;
    }

    ui::TfrmMain& main_;
    QString cartella_;
    QString password_;
    std::vector<Passo> passi_;
    // Index of the next unfinished step; once it passes the end, ticks run nothing but the message
    // rule.
    size_t indice_ = 0;
};

}  // namespace

// Both environment variables are needed; without either one the program exits with status 2 before
// anything starts.
int main(int argc, char** argv)
{
    const QString cartella = qEnvironmentVariable("BRIVANTA_SHOTS");
    const QString password = qEnvironmentVariable("BRIVANTA_SCREENSHOT_PASSWORD");
    if (cartella.isEmpty() || password.isEmpty()) {
        std::fprintf(stderr, "BRIVANTA_SHOTS and BRIVANTA_SCREENSHOT_PASSWORD are required\n");
        return 2;
    }
    // The main window is Operatore's parent and deletes it as a Qt child.
    return ui::eseguiProgramma(argc, argv, [&](ui::TfrmMain& main) { new Operatore(main, cartella, password); });
}
