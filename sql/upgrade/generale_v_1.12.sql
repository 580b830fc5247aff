-- General database 1.11 -> 1.12: the legal form of a company holds
-- "S.r.l.", "S.p.A." and longer forms. The column is in AZIENDE in the
-- databases this program creates, in AZIENDE_DATI in older ones.
-- only if exists column AZIENDE.NAT_GIUR
ALTER TABLE AZIENDE ALTER COLUMN NAT_GIUR TYPE VARCHAR(10);
-- only if exists column AZIENDE_DATI.NAT_GIUR
ALTER TABLE AZIENDE_DATI ALTER COLUMN NAT_GIUR TYPE VARCHAR(10);
UPDATE DUMMY SET VERSION = '1.12';
