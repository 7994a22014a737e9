-- SET ROLE ... IDENTIFIED BY: checks the password, then sets the role.
select talus.habilita_papel(:role, :password)
