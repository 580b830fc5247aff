-- General database 1.11 -> 1.12: the legal form of a company holds
-- "S.r.l.", "S.p.A." and longer forms.
ALTER TABLE AZIENDE_DATI ALTER COLUMN NAT_GIUR TYPE VARCHAR(10);
UPDATE DUMMY SET VERSION = '1.12';
