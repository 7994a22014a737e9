-- Stand-in for enabling the database role identified by its password.
select talus_set_role(:role, :password)
