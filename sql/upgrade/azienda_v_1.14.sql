-- Company database 1.13 -> 1.14: a supplier's document number holds as much
-- as a customer's (journal document numbers, printed numbers such as
-- "12/2013/FI").
ALTER TABLE PASSCADE ALTER COLUMN NUM_FATT TYPE VARCHAR(20);
UPDATE DUMMY SET VERSION = '1.14';
