-- Company database 1.14 -> 1.15: the record of a Save that commits the
-- company and the year database together: the year and its transaction
-- prepared in the year database, committed here with the company's rows.
-- only if missing relation SALVATAGGI
CREATE TABLE SALVATAGGI (
  CHIAVE VARCHAR(36) NOT NULL,
  ANNO VARCHAR(4) NOT NULL,
  TRANSAZIONE BIGINT NOT NULL,
  CONSTRAINT PK_SALVATAGGI PRIMARY KEY (CHIAVE)
);
UPDATE DUMMY SET VERSION = '1.15';
