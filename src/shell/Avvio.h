#pragma once

#include <QDate>
#include <functional>

namespace store {
class TdmGenerale;
}

namespace shell {

// The start after the general database is open: the first ADMIN password
// of a new installation, the login, then the working date and the first
// company. The windows it needs are steps the main window fills in, so the
// sequence runs (and is tested) without them.
class Avvio {
public:
    // The first ADMIN password was set (dialog accepted).
    std::function<bool()> primaPasswordAdmin;
    // An operator logged in (dialog accepted).
    std::function<bool()> login;
    // The client area is covered (true) until somebody has logged in.
    std::function<void(bool)> copriArea;
    // The menus and the toolbar work for the logged operator.
    std::function<void()> sbloccaMenu;
    // The operator's last company becomes current with its databases.
    std::function<void()> avviaAzienda;
    // A new installation without companies: the company data window.
    std::function<void()> apriDatiAzienda;
    // Ends the program (no login).
    std::function<void()> termina;

    enum class Esito {
        NessunDatabase,  // the general database is not open: nothing done
        Terminato,       // no login: the program ends
        Azienda,         // logged in, the last company asked for
        PrimaAzienda,    // logged in, the company data window asked for
    };

    // Runs the sequence; the working date becomes `oggi` after the login.
    Esito Esegui(store::TdmGenerale* dm, QDate oggi = QDate::currentDate()) const;
};

}  // namespace shell
