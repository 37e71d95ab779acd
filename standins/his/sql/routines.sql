-- The catalogue of the HIS's stored procedures and functions.

-- A call inserts its arguments, in order, into a table. For a procedure that only stores a row, that is the
-- table 表. Any other procedure has a table of its own name, which declares the parameters and keeps the calls,
-- and a trigger on it, which is the body. RAISE(ABORT, text) refuses with ORA-20101 and the text between markers.
CREATE TABLE 存储过程 (
  名称 VARCHAR2 COLLATE NOCASE PRIMARY KEY, 参数个数 NUMBER, 可省个数 NUMBER DEFAULT 0, 表 VARCHAR2);

INSERT INTO 存储过程 (名称, 参数个数, 表) VALUES
  ('YN_平台签到记录_Modify', 4, 'YN_平台签到记录'),
  ('YN_医保调用日志_Insert', 14, 'YN_医保调用日志'),
  ('Qvmx_自助机智慧医保', 11, '自助机智慧医保数据'),
  ('Qv_保险帐户_Insert', 17, '保险帐户'),
  ('Qv_帐户年度信息_Insert', 11, '帐户年度信息'),
  ('Qv_YN_平台参保信息_实时_Modify', 13, 'YN_平台参保信息_实时'),
  ('Qv_YN_平台参保身份_实时_Modify', 8, 'YN_平台参保身份_实时'),
  ('Qv_就诊登记记录_Update', 14, '就诊登记记录'),
  ('Qv_YN_平台就诊信息_Modify', 26, 'YN_平台就诊信息'),
  ('Qv_YN_平台参保信息_Modify', 12, 'YN_平台参保信息'),
  ('Qv_YN_平台参保身份_Modify', 10, 'YN_平台参保身份'),
  ('Qv_YN_平台报销明细_Modify', 23, 'YN_平台报销明细'),
  ('YN_平台结算异常_Insert', 9, 'YN_平台结算异常'),
  ('Qv_YN_平台结算信息_Modify', 49, 'YN_平台结算信息'),
  ('Qv_YN_平台结算明细_Modify', 14, 'YN_平台结算明细'),
  ('Qv_医保核对表_Insert', 2, '医保核对表'),
  ('Qv_YN_保险结算记录_Insert', 34, '保险结算记录');

INSERT INTO 存储过程 (名称, 参数个数, 可省个数) VALUES
  -- patient_procedures.sql
  ('Qv_病人信息_Insert', 46, 0),
  ('Qv_病人信息_Update', 33, 0),
  ('Qv_保险帐户_更新信息', 4, 0),
  ('Qv_YN_平台参保信息_实时_Delete', 1, 0),
  ('Qv_YN_平台参保身份_实时_Delete', 1, 0),
  -- visit_procedures.sql
  ('Qv_就诊登记记录_结束', 5, 0),
  ('Qv_就诊登记记录_Delete', 4, 0),
  ('Qv_YN_平台就诊信息_Delete', 4, 0),
  ('Qv_YN_平台参保信息_Delete', 3, 0),
  ('Qv_YN_平台参保身份_Delete', 3, 0),
  ('YN_平台结算异常_Delete', 3, 0),
  -- payment_procedures.sql
  ('Qv_病人划价收费_Insert', 17, 0),
  ('Qv_门诊收费结算_Modify', 14, 0),
  ('Qv_病人结算记录_Update', 10, 8),
  -- registration_procedures.sql
  ('Qvmx_三方机构挂号_Zzj_Check', 37, 0),
  ('Qv_三方机构挂号_Zzj_Insert', 37, 0),
  ('Qv_预约挂号接收_Insert', 34, 0),
  ('Qv_病人挂号汇总_Update', 8, 0);

-- Procedures that return a ref cursor; 语句 is Oracle's SQL.
CREATE TABLE 游标过程 (名称 VARCHAR2 COLLATE NOCASE PRIMARY KEY, 语句 VARCHAR2);

INSERT INTO 游标过程 VALUES ('QVTOOLS.B_Public.Get_Current_Date', 'Select Sysdate As 日期 From Dual');

-- 语句 is a SQLite query for the result, with the arguments as ?1, ?2 and so on. A table function returns a JSON
-- array.
CREATE TABLE 存储函数 (名称 VARCHAR2 COLLATE NOCASE PRIMARY KEY, 参数个数 NUMBER, 语句 VARCHAR2);

INSERT INTO 存储函数 VALUES
  ('User', 0, 'SELECT Username FROM V$session'),
  ('Userenv', 1, 'SELECT Audsid FROM V$session WHERE upper(?1) = ''SESSIONID'''),
  ('Sys_Context', 2,
   'SELECT Ip_Address FROM V$session WHERE upper(?1) = ''USERENV'' AND upper(?2) = ''IP_ADDRESS'''),

  ('f_Str2list2', 1,
   'SELECT ''['' || replace(json_quote(CAST(?1 AS TEXT)), '','', ''","'') || '']'' WHERE ?1 IS NOT NULL'),
  ('Nextno', 1,
   'SELECT CASE ora_number(?1) WHEN 1 THEN nextval(''病人ID'') WHEN 3 THEN nextval(''门诊号'')
                               WHEN 12 THEN printf(''G%07d'', nextval(''挂号单号'')) END'),
  ('Qv_Age_Calc', 3,
   'SELECT ((strftime(''%Y%m%d'', coalesce(?3, sysdate())) - strftime(''%Y%m%d'', ?2)) / 10000) || ''岁'''),
  ('Qv_Actualmoney', 4,
   'SELECT printf(''%s:%.2f'', ?1, ?4 * coalesce((SELECT 实收比率 FROM 费别 WHERE 名称 = ?1), 100) / 100.0)'),

  ('Qvmx_Fun_获取人员信息', 1, 'SELECT 人员信息 FROM 医保医师对照 WHERE 姓名 = ?1'),
  ('Qvmx_Fun_获取科别', 1, 'SELECT 科室信息 FROM 医保科室对照 WHERE 部门ID = ?1'),

  ('Qv_Fun_YN_自费编码标志', 5,
   'SELECT iif(count(*) = 0, ''1'', 自费编码标志) FROM 医保项目属性 WHERE 收费细目ID = ?4'),
  ('Qv_Fun_YN_门诊审批标志', 4,
   'SELECT 门诊审批标志 FROM 门诊费用记录 JOIN 医保项目属性 USING (收费细目ID)
    WHERE 病人ID = ?1 AND NO = ?2 AND 序号 = ?3'),
  ('YN_Fun_判断中药标志', 1, 'SELECT 中药标志 FROM 医保项目属性 WHERE 收费细目ID = ?1'),
  ('Qvmx_Fun_获取草药成本价', 4, 'SELECT 草药成本价 FROM 医保项目属性 WHERE 收费细目ID = ?1'),
  ('Qvmx_Fun_是否集采项目_价格', 4,
   'SELECT iif(count(*) = 0, ''0|0'', 集采信息) FROM 医保项目属性 WHERE 收费细目ID = ?1'),
  ('Qvmx_Fun_是否材料判断', 1, 'SELECT 是否材料 FROM 医保项目属性 WHERE 收费细目ID = ?1'),
  ('Qvmx_Fun_材料收费项目类别', 1, 'SELECT 材料收费项目类别 FROM 医保项目属性 WHERE 收费细目ID = ?1');
