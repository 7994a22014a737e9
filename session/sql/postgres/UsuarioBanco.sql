select upper(session_user) as "USER"
