-- General database of the installation, schema version 1.11.
-- Holds the operators and the companies they may open, the companies and
-- their settings, the value lists, the state lists and the printers of
-- each operator.

-- Schema version read by the version check when the database is opened.
CREATE TABLE DUMMY (
  VERSION VARCHAR(10) NOT NULL,
  CONSTRAINT PK_DUMMY PRIMARY KEY (VERSION)
);

-- Operators. Names are kept in upper case. PASSWORD holds an Argon2id hash
-- string, NULL while the operator has no password.
CREATE TABLE UTENTI (
  UTENTE VARCHAR(20) NOT NULL,
  PASSWORD VARCHAR(128),
  ULTIMA_AZIENDA VARCHAR(20),
  DATA_PASSWORD DATE,
  CONSTRAINT PK_UTENTI PRIMARY KEY (UTENTE)
);

-- Companies an operator may choose, with the operator's access level.
-- The rows go with their operator. There is no key towards AZIENDE: the
-- access row of a new company is committed at once, before the company row
-- itself is saved.
CREATE TABLE ACCESSI (
  UTENTE VARCHAR(20) NOT NULL,
  AZIENDA VARCHAR(20) NOT NULL,
  LIVELLO CHAR(1) NOT NULL,
  CONSTRAINT PK_ACCESSI PRIMARY KEY (UTENTE, AZIENDA),
  CONSTRAINT FK_ACCESSI_UTENTI FOREIGN KEY (UTENTE) REFERENCES UTENTI (UTENTE)
    ON DELETE CASCADE ON UPDATE CASCADE
);

-- Companies of the installation. IDENTIFICATIVO names the company folder.
-- P_IVA stays nullable: a natural person may have no VAT number, and the
-- program itself requires it when a new company is saved.
CREATE TABLE AZIENDE (
  IDENTIFICATIVO VARCHAR(20) NOT NULL,
  RAGIONE VARCHAR(40),
  RAGIONE2 VARCHAR(40),
  NAT_GIUR VARCHAR(5),
  PERS_FIS CHAR(1),
  VIA VARCHAR(40),
  CIVICO VARCHAR(10),
  CAP VARCHAR(5),
  CITTA VARCHAR(35),
  PROV VARCHAR(2),
  TELEFONO VARCHAR(15),
  TELEFAX VARCHAR(15),
  EMAIL VARCHAR(50),
  WEB VARCHAR(50),
  P_IVA VARCHAR(16),
  C_FISC VARCHAR(16),
  COD_SETIF VARCHAR(5),
  COGNOME VARCHAR(35),
  NOME VARCHAR(30),
  R_INT1 VARCHAR(40),
  R_INT2 VARCHAR(40),
  R_INT3 VARCHAR(40),
  R_INT4 VARCHAR(40),
  R_INT5 VARCHAR(40),
  R_INT6 VARCHAR(40),
  R_INT7 VARCHAR(40),
  R_RIC1 VARCHAR(25),
  R_RIC2 VARCHAR(25),
  R_RIC3 VARCHAR(25),
  R_RIC4 VARCHAR(25),
  CONSTRAINT PK_AZIENDE PRIMARY KEY (IDENTIFICATIVO)
);

-- The company list is searched and ordered by name.
CREATE INDEX IDX_AZIENDE_RAGIONE ON AZIENDE (RAGIONE);

-- Settings of one company, one row per company, removed with the company.
-- The defaults are those of a new company's settings row.
-- DEC is a reserved word and must be written "DEC" in SQL text.
CREATE TABLE AZIENDE_DATI (
  ID_AZIENDA VARCHAR(20) NOT NULL,
  EDIT_LEN SMALLINT DEFAULT 35,
  ART_COD_LEN SMALLINT DEFAULT 13,
  "DEC" SMALLINT DEFAULT 2,
  RDA_PERC SMALLINT DEFAULT 20,
  RIGHE_FATT SMALLINT DEFAULT 20,
  RIGHE_BOLLA SMALLINT DEFAULT 20,
  SEGUE VARCHAR(20) DEFAULT 'segue...',
  STAMPA_RV CHAR(1) DEFAULT 'N',
  CRF CHAR(1) DEFAULT 'N',
  FD_R_INI INTEGER DEFAULT 1,
  FD_R_TRA INTEGER DEFAULT 1,
  FD_RIF_N VARCHAR(50) DEFAULT 'Rif.Ns. D.d.t. nr.',
  FD_RIF_D VARCHAR(10) DEFAULT 'del',
  M_CLI VARCHAR(2) DEFAULT 'CL',
  M_FOR VARCHAR(2) DEFAULT 'FO',
  IVA_NORM VARCHAR(3) DEFAULT '21D',
  IVA_ART15 VARCHAR(3) DEFAULT '15F',
  CODIVAIND VARCHAR(3) DEFAULT '000',
  IVA_CORR VARCHAR(3) DEFAULT '21D',
  IVA_FATT VARCHAR(3) DEFAULT '21D',
  IVA_TRIM CHAR(1) DEFAULT 'S',
  MINIMPLIQ NUMERIC(18,2) DEFAULT 0.01,
  PERC_MAGG NUMERIC(5,2) DEFAULT 1,
  PRO_RATA CHAR(1) DEFAULT 'N',
  INTESTA CHAR(1) DEFAULT 'N',
  RF_NUM_DOC CHAR(1),
  CAUS_FATT VARCHAR(2),
  CAUS_NC VARCHAR(2),
  REG_IVA_FI VARCHAR(1),
  REG_IVA_FA VARCHAR(1),
  REG_IVA_NC VARCHAR(1),
  C_SP_INC VARCHAR(12),
  C_SC_CAS VARCHAR(12),
  C_SP_TRA VARCHAR(12),
  IVA_SP_INC VARCHAR(3),
  IVA_SC_CAS VARCHAR(3),
  IVA_SP_TRA VARCHAR(3),
  CAUS_APER VARCHAR(2),
  CAUS_CHIU VARCHAR(2),
  C_BIL_APER VARCHAR(12),
  C_BIL_CHIU VARCHAR(12),
  C_PROF_PER VARCHAR(12),
  C_UTILE VARCHAR(12),
  C_PERDITA VARCHAR(12),
  CONSTRAINT PK_AZIENDE_DATI PRIMARY KEY (ID_AZIENDA),
  CONSTRAINT FK_AZIENDE_DATI_AZIENDE FOREIGN KEY (ID_AZIENDA)
    REFERENCES AZIENDE (IDENTIFICATIVO) ON DELETE CASCADE ON UPDATE CASCADE
);

-- Names of the value lists.
CREATE TABLE TIPI_DOMINIO (
  DOMINIO VARCHAR(10) NOT NULL,
  DESCRIZIONE VARCHAR(50),
  CONSTRAINT PK_TIPI_DOMINIO PRIMARY KEY (DOMINIO)
);

-- Entries of the value lists, removed with their list. The key also serves
-- the reading of one list ordered by value.
CREATE TABLE DOMINI (
  DOMINIO VARCHAR(10) NOT NULL,
  VALORE VARCHAR(10) NOT NULL,
  DESC_IT VARCHAR(50),
  DESC_TE VARCHAR(50),
  CONSTRAINT PK_DOMINI PRIMARY KEY (DOMINIO, VALORE),
  CONSTRAINT FK_DOMINI_TIPI_DOMINIO FOREIGN KEY (DOMINIO)
    REFERENCES TIPI_DOMINIO (DOMINIO) ON DELETE CASCADE ON UPDATE CASCADE
);

-- Descriptions of the states of instalments (A), bills (E), sales documents
-- (F) and quotes (P).
CREATE TABLE STATI (
  GENERE CHAR(1) NOT NULL,
  STATO SMALLINT NOT NULL,
  DESCRIZIONE VARCHAR(20),
  CONSTRAINT PK_STATI PRIMARY KEY (GENERE, STATO)
);

-- Printer and copies of each kind of print for each operator. COPIE 0 keeps
-- the copies the print asks for. The rows go with their operator.
CREATE TABLE STAMPANTI (
  UTENTE VARCHAR(20) NOT NULL,
  STAMPA VARCHAR(10) NOT NULL,
  STAMPANTE VARCHAR(200),
  COPIE SMALLINT DEFAULT 0,
  CONSTRAINT PK_STAMPANTI PRIMARY KEY (UTENTE, STAMPA),
  CONSTRAINT FK_STAMPANTI_UTENTI FOREIGN KEY (UTENTE) REFERENCES UTENTI (UTENTE)
    ON DELETE CASCADE ON UPDATE CASCADE
);

-- The administrator exists from the start without a password. The program
-- asks for the ADMIN password at its first start and stores its hash.
INSERT INTO UTENTI (UTENTE, PASSWORD, ULTIMA_AZIENDA, DATA_PASSWORD)
  VALUES ('ADMIN', NULL, NULL, NULL);

-- Value lists a new installation starts with. The entries are ordinary
-- data: operators may change, add or remove them in the value-list window.
INSERT INTO TIPI_DOMINIO (DOMINIO, DESCRIZIONE) VALUES ('ASPETTO', 'Aspetto esteriore dei beni');
INSERT INTO TIPI_DOMINIO (DOMINIO, DESCRIZIONE) VALUES ('CAUS_VEND', 'Causale del trasporto');
INSERT INTO TIPI_DOMINIO (DOMINIO, DESCRIZIONE) VALUES ('TRASPORTO', 'Trasporto a cura del');
INSERT INTO TIPI_DOMINIO (DOMINIO, DESCRIZIONE) VALUES ('VETTORE', 'Vettori');
INSERT INTO TIPI_DOMINIO (DOMINIO, DESCRIZIONE) VALUES ('PORTO', 'Porto');
INSERT INTO TIPI_DOMINIO (DOMINIO, DESCRIZIONE) VALUES ('UM', 'Unità di misura');
INSERT INTO TIPI_DOMINIO (DOMINIO, DESCRIZIONE) VALUES ('STAMPE', 'Tipi di stampa');
INSERT INTO TIPI_DOMINIO (DOMINIO, DESCRIZIONE) VALUES ('TIPO_EFF', 'Tipi di effetto e di pagamento');
INSERT INTO TIPI_DOMINIO (DOMINIO, DESCRIZIONE) VALUES ('TIPO_IVA', 'Tipi di codice IVA');
INSERT INTO TIPI_DOMINIO (DOMINIO, DESCRIZIONE) VALUES ('IVA_CLIFOR', 'Tipo IVA elenco clienti/fornitori');

-- Outward appearance of the goods. The transport row of a document holds
-- one character, and a new transport row starts with 1.
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('ASPETTO', '1', 'Scatole', 'Schachteln');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('ASPETTO', '2', 'Cartoni', 'Kartons');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('ASPETTO', '3', 'Pallet', 'Paletten');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('ASPETTO', '4', 'Sfuso', 'Lose');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('ASPETTO', '5', 'Buste', 'Umschläge');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('ASPETTO', '6', 'Colli', 'Packstücke');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('ASPETTO', '7', 'Sacchi', 'Säcke');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('ASPETTO', '8', 'Fusti', 'Fässer');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('ASPETTO', '9', 'A vista', 'Nach Sicht');

-- Reason of transport, one character. V is the default of sales and of
-- the transport documents of types C and S, S the default of type V, and
-- the types R, T and X default to their own letter.
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('CAUS_VEND', 'V', 'Vendita', 'Verkauf');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('CAUS_VEND', 'S', 'Conto visione', 'Zur Ansicht');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('CAUS_VEND', 'R', 'Reso', 'Rücksendung');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('CAUS_VEND', 'T', 'Tentata vendita', 'Verkaufsversuch');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('CAUS_VEND', 'X', 'Altro', 'Sonstiges');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('CAUS_VEND', 'L', 'Conto lavorazione', 'Lohnveredelung');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('CAUS_VEND', 'D', 'Conto deposito', 'Konsignation');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('CAUS_VEND', 'O', 'Omaggio', 'Gratis');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('CAUS_VEND', 'P', 'Riparazione', 'Reparatur');

-- Who carries the goods, one character. A new transport row starts with D.
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('TRASPORTO', 'M', 'Mittente', 'Absender');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('TRASPORTO', 'D', 'Destinatario', 'Empfänger');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('TRASPORTO', 'V', 'Vettore', 'Frachtführer');

-- Carriers are the company's own data: the list starts empty and is filled
-- from the carriers command.

-- Freight terms, one character.
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('PORTO', 'F', 'Franco', 'Frei Haus');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('PORTO', 'A', 'Assegnato', 'Unfrei');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('PORTO', 'C', 'Franco con addebito in fattura', 'Frei mit Berechnung');

-- Units of measure, at most two characters as articles and document lines
-- hold them. The description is what a printed document shows in its unit
-- column, so it stays short.
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('UM', 'PZ', 'Pz', 'Stk');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('UM', 'NR', 'Nr', 'Anz');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('UM', 'CF', 'Conf', 'Pck');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('UM', 'CT', 'Ct', 'Krt');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('UM', 'PA', 'Paia', 'Paar');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('UM', 'KG', 'Kg', 'kg');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('UM', 'GR', 'Gr', 'g');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('UM', 'QL', 'Ql', 'dt');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('UM', 'LT', 'Lt', 'l');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('UM', 'MT', 'Mt', 'm');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('UM', 'MQ', 'Mq', 'qm');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('UM', 'MC', 'Mc', 'cbm');
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('UM', 'H', 'Ore', 'Std');

-- Kinds of print an operator can give a printer and a number of copies.
-- Sales documents look up FATTURA for invoices, BOLLA for transport
-- documents, RICVERS for payment requests and their genre letter for the
-- others. PDF names the printer that makes PDF files. The books and the
-- VAT prints use their own names.
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('STAMPE', 'FATTURA', 'Fatture e note di accredito', NULL);
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('STAMPE', 'BOLLA', 'Documenti di trasporto', NULL);
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('STAMPE', 'RICVERS', 'Richieste di versamento', NULL);
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('STAMPE', 'P', 'Preventivi clienti', NULL);
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('STAMPE', 'O', 'Ordini fornitori', NULL);
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('STAMPE', 'D', 'Vendite al banco', NULL);
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('STAMPE', 'PDF', 'Stampante per i file PDF', NULL);
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('STAMPE', 'REGIVA', 'Registri IVA', NULL);
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('STAMPE', 'LIQ_IVA', 'Liquidazione IVA', NULL);
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('STAMPE', 'GIORNALE', 'Libro giornale', NULL);
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('STAMPE', 'PARTITARIO', 'Partitario', NULL);
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('STAMPE', 'BILANCIO', 'Bilancio a sezioni', NULL);
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('STAMPE', 'INTESTAZ', 'Intestazione libri contabili', NULL);

-- Kinds of bill carried by payment terms and instalments. 0 means no bill,
-- 2 payment requests, which are printed, and 4 electronic bank receipts,
-- which go to the bank file. The other kinds only classify.
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('TIPO_EFF', '0', 'Nessun effetto', NULL);
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('TIPO_EFF', '1', 'Bonifico bancario', NULL);
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('TIPO_EFF', '2', 'Richiesta di versamento', NULL);
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('TIPO_EFF', '3', 'Tratta', NULL);
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('TIPO_EFF', '4', 'RI.BA. elettronica', NULL);
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('TIPO_EFF', '5', 'Addebito diretto SDD', NULL);

-- Kinds of VAT code. Only 1 counts as taxable in the VAT registers and the
-- settlement, every other kind is totalled as exempt or not taxable.
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('TIPO_IVA', '1', 'Imponibile', NULL);
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('TIPO_IVA', '2', 'Non imponibile', NULL);
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('TIPO_IVA', '3', 'Esente', NULL);
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('TIPO_IVA', '4', 'Escluso o fuori campo IVA', NULL);

-- Class of a VAT code in the yearly customer and supplier list. 1, 2, 3
-- and 5 are communicated, any other value leaves the amounts out of it.
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('IVA_CLIFOR', '1', 'Imponibile', NULL);
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('IVA_CLIFOR', '2', 'Non imponibile', NULL);
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('IVA_CLIFOR', '3', 'Esente', NULL);
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('IVA_CLIFOR', '4', 'Esclusa dall''elenco', NULL);
INSERT INTO DOMINI (DOMINIO, VALORE, DESC_IT, DESC_TE) VALUES ('IVA_CLIFOR', '5', 'IVA non esposta in fattura', NULL);

-- States of instalments of receivables and payables (A). 1 is open, 2 and
-- above are closed, 3 closed by a collection or payment entry.
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('A', 1, 'Non pagate');
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('A', 2, 'Pagate');
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('A', 3, 'Contabilizzate');

-- States of bills (E).
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('E', 0, 'Non emessi');
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('E', 1, 'Emessi');
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('E', 2, 'Contabilizzati');

-- States of sales documents, one list per document genre.
-- Invoices and credit notes (F): printed, then registered in the accounts.
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('F', 0, 'Inserita');
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('F', 1, 'Stampata');
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('F', 2, 'Contabilizzata');

-- Transport documents (B): 0 and 2 are both picked by deferred invoicing.
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('B', 0, 'Inserita');
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('B', 1, 'Fatturata');
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('B', 2, 'Da fatturare');

-- Goods received from suppliers (C) and counter sales (D): any state
-- other than 0 counts as saved.
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('C', 0, 'Inserita');
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('C', 1, 'Registrata');
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('D', 0, 'Inserita');
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('D', 1, 'Registrata');

-- Quotes to customers (P), requests for quotes (R) and orders to suppliers
-- (O): 2 may be copied into another document, 3 was partly copied, 4 was
-- fully copied and is closed.
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('P', 0, 'Inserito');
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('P', 1, 'Stampato');
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('P', 2, 'Accettato');
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('P', 3, 'Copiato in parte');
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('P', 4, 'Copiato e chiuso');
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('R', 0, 'Inserito');
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('R', 1, 'Stampato');
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('R', 2, 'Confermato');
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('R', 3, 'Copiato in parte');
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('R', 4, 'Copiato e chiuso');
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('O', 0, 'Inserito');
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('O', 1, 'Stampato');
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('O', 2, 'Confermato');
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('O', 3, 'Copiato in parte');
INSERT INTO STATI (GENERE, STATO, DESCRIZIONE) VALUES ('O', 4, 'Copiato e chiuso');

-- Schema version, written last: a database whose creation was cut short
-- has none, and the version check treats it as unusable.
INSERT INTO DUMMY (VERSION) VALUES ('1.11');
